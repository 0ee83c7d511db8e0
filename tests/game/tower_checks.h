#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "game/generate_manager.h"
#include "game/structure_layer.h"

// The largest run a tower of n blocks draws: bound - 1, with bound = k + k / 2 and k the
// truncated square root of n.
inline int RunBound(int n) {
  const int k = static_cast<int>(std::sqrt(static_cast<float>(n)));
  return k + k / 2;
}

// Every size the rule allows for the next run when `remaining` blocks are left: r in [3, bound)
// gives r mod (remaining + 1), the whole rest once 5 or fewer remain. An empty range draws its
// minimum, 3. A remainder of 0 is not settled by the rule, so it allows any size from 1 to the rest.
inline std::set<int> AllowedRunSizes(int remaining, int bound) {
  if (remaining <= 5) return {remaining};
  std::set<int> sizes;
  for (int r = 3; r < std::max(bound, 4); ++r) {
    const int size = r % (remaining + 1);
    if (size != 0) {
      sizes.insert(size);
    } else {
      for (int any = 1; any <= remaining; ++any) sizes.insert(any);
    }
  }
  return sizes;
}

inline std::vector<int> RunSizes(const StructureLayerList& runs) {
  std::vector<int> sizes;
  for (const auto& run : runs) sizes.push_back(run->CountBlockInLayer);
  return sizes;
}

// The runs of a tower of n blocks, checked run by run against the rule.
inline void ExpectRunSizesFollowTheRule(const std::vector<int>& sizes, int n) {
  const int bound = RunBound(n);
  int remaining = n;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "run " << i << " of " << sizes.size() << ", " << remaining << " remaining");
    ASSERT_GT(remaining, 0) << "runs go on after the tower is full";
    const std::set<int> allowed = AllowedRunSizes(remaining, bound);
    EXPECT_TRUE(allowed.count(sizes[i])) << "size " << sizes[i];
    remaining -= sizes[i];
  }
  EXPECT_EQ(remaining, 0);
}
