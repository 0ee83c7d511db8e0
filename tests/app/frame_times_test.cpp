/*
 * Frame times in microseconds are added one by one, then read back as a count, percentiles and the
 * longest. Percentiles come from buckets and are therefore approximate, while the longest is kept
 * exactly.
 */
#include "app/frame_times.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct PercentileCase {
  const char* name;
  std::vector<double> micros;
  double fraction;
  double expected;
};

TEST(FrameTimes, PercentilesComeWithinAQuarterOfAPercent) {
  std::vector<double> oneToAThousand;
  for (int i = 1; i <= 1000; ++i) oneToAThousand.push_back(i);
  // Mostly quick frames, one in fifty slow: the 99th percentile is a slow one.
  std::vector<double> fewSlow(980, 2.0);
  // The slow frames are 20 of 1000, the top 2 percent, so the 99th percentile falls among them and
  // the median does not.
  fewSlow.insert(fewSlow.end(), 20, 26000.0);
  const PercentileCase cases[] = {
      {"one frame", {7.5}, 0.5, 7.5},
      {"one frame, its p99", {7.5}, 0.99, 7.5},
      {"the median of 1..1000", oneToAThousand, 0.5, 501.0},
      {"the p99 of 1..1000", oneToAThousand, 0.99, 990.0},
      {"the fastest", oneToAThousand, 0.0, 1.0},
      {"the slowest", oneToAThousand, 1.0, 1000.0},
      {"quick frames' median", fewSlow, 0.5, 2.0},
      {"slow frames' p99", fewSlow, 0.99, 26000.0},
      {"a frame of a minute", {6e7}, 0.5, 6e7},
  };
  for (const PercentileCase& test : cases) {
    SCOPED_TRACE(test.name);
    FrameTimes times;
    for (double micros : test.micros) times.Add(micros);
    EXPECT_EQ(times.Count(), test.micros.size());
    // The tolerance is relative: 2.5 microseconds at 1000, but only 0.005 at 2.
    EXPECT_NEAR(times.Percentile(test.fraction), test.expected, test.expected * 0.0025);
    EXPECT_EQ(times.Longest(), *std::max_element(test.micros.begin(), test.micros.end()));
  }
}

TEST(FrameTimes, NoFramesGiveZeroAndTimesOutOfRangeStayInTheEndBuckets) {
  FrameTimes none;
  EXPECT_EQ(none.Percentile(0.5), 0.0);
  EXPECT_EQ(none.Longest(), 0.0);

  FrameTimes extremes;
  extremes.Add(0.0);
  extremes.Add(-3.0);
  extremes.Add(1e12);
  // Zero and negative times count in the lowest bucket, and 1e12 in the highest, so percentiles
  // there show the bucket's limit, not the time added.
  EXPECT_LT(extremes.Percentile(0.0), 0.06);
  EXPECT_GT(extremes.Percentile(1.0), 9e7);
  EXPECT_EQ(extremes.Count(), 3u);
}

}  // namespace
