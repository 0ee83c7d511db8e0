/*
 * Defines the version string, inline so that all includers share one constant.
 */
#pragma once

inline constexpr const char* kHuedropVersion = "0.1.0";
