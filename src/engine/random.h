#pragma once

#include <cstdint>

namespace Engine {

// The engine's seedable random source. The same seed gives the same draws on every platform.
class Random {
 public:
  static void InitState(std::uint64_t seed);
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive], both ends included.
  static float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1], both ends included.
  static float Value();
  static std::uint32_t NextUInt();
};

// A 32-bit permuted congruential generator; small, fast and identical on every compiler.
class Pcg32 {
 public:
  explicit Pcg32(std::uint64_t seed = 0x853c49e6748fea9bULL);
  std::uint32_t Next();
  // Unbiased integer in [0, bound); 0 when bound is 0.
  std::uint32_t Below(std::uint32_t bound);

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

}  // namespace Engine
