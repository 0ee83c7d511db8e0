/*
 * Sorts frame times into buckets whose bounds grow by a fixed ratio, so that a logarithm finds the
 * bucket. Percentile adds up the counts until they pass the wanted rank.
 */
#include "app/frame_times.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSmallestMicros = 0.05;
constexpr double kLargestMicros = 1e8;
constexpr double kBucketRatio = 1.005;

const double kLogRatio = std::log(kBucketRatio);
const auto kBuckets = static_cast<std::size_t>(std::ceil(std::log(kLargestMicros / kSmallestMicros) / kLogRatio)) + 1;

std::size_t BucketOf(double micros) {
  // Negated so that NaN lands in bucket 0 too.
  if (!(micros > kSmallestMicros)) return 0;
  const double index = std::log(micros / kSmallestMicros) / kLogRatio;
  return std::min(kBuckets - 1, static_cast<std::size_t>(index));
}

// The middle of a bucket, on the ratio scale.
double MiddleOf(std::size_t bucket) {
  return kSmallestMicros * std::exp((static_cast<double>(bucket) + 0.5) * kLogRatio);
}

}  // namespace

FrameTimes::FrameTimes() : buckets_(kBuckets, 0) {}

void FrameTimes::Add(double micros) {
  ++buckets_[BucketOf(micros)];
  ++count_;
  longest_ = std::max(longest_, micros);
}

double FrameTimes::Percentile(double fraction) const {
  if (count_ == 0) return 0.0;
  // The frame of this rank in sorted order, counted from 0.
  const auto rank = static_cast<std::uint64_t>(fraction * static_cast<double>(count_ - 1) + 0.5);
  // Four frames at fraction 0.5 give rank 0.5 * 3 + 0.5 = 2, so the walk stops where seen reaches
  // 3.
  std::uint64_t seen = 0;
  for (std::size_t bucket = 0; bucket < buckets_.size(); ++bucket) {
    seen += buckets_[bucket];
    if (seen > rank) return MiddleOf(bucket);
  }
  return MiddleOf(buckets_.size() - 1);
}
