#pragma once

// How a tower is coloured: one colour for every run, or runs from a palette of three.
enum class TypeColorLayer { Single = 0, Multy = 1 };
