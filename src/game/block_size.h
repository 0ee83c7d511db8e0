#pragma once

// A block of the tower: a square slab. The generator lays the blocks one height apart, so they
// stack without gaps; each is drawn a hair thinner, so the stack reads as separate blocks.
inline constexpr float kBlockWidth = 1.8f;
inline constexpr float kBlockHeight = 0.35f;
inline constexpr float kBlockDrawnHeight = 0.33f;
