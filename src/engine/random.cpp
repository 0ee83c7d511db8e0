/*
 * Implements the PCG32 generator and the Random functions, which share one generator for the whole
 * process. Each draw moves that shared sequence on, so an extra call changes what later callers
 * get. Until InitState replaces it, the generator runs from its default seed and repeats the same
 * draws on every run.
 */
#include "engine/random.h"

#include <algorithm>

namespace Engine {
namespace {

Pcg32& Generator() {
  static Pcg32 generator;
  return generator;
}

}  // namespace

// The increment must be odd for the state to pass through all 2^64 values.
Pcg32::Pcg32(std::uint64_t seed) : increment_((seed << 1u) | 1u) {
  Next();
  state_ += seed;
  Next();
}

std::uint32_t Pcg32::Next() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined when rotation is 0, into a shift by 0.
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

std::uint32_t Pcg32::Below(std::uint32_t bound) {
  if (bound == 0) return 0;
  // Rejection keeps every value equally likely.
  const std::uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const std::uint32_t r = Next();
    // For bound 10 the threshold is 2^32 mod 10 = 6: draws 0 to 5 are rejected, leaving a multiple
    // of 10.
    if (r >= threshold) return r % bound;
  }
}

void Random::InitState(std::uint64_t seed) { Generator() = Pcg32(seed); }

std::uint32_t Random::NextUInt() { return Generator().Next(); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, because the span of two ints can overflow an int.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Generator().Below(span));
}

float Random::Value() {
  constexpr std::uint32_t kSteps = (1u << 24u) - 1u;
  return static_cast<float>(Generator().Next() >> 8u) / static_cast<float>(kSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
  const float value = minInclusive + (maxInclusive - minInclusive) * Value();
  // Rounding must not carry the value past either end.
  return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

}  // namespace Engine
