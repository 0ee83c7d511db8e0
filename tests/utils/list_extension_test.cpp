/*
 * Checks a shuffle that reorders a vector in place: lists of zero or one element stay unchanged,
 * longer ones keep their elements, and each order can come up. No test can seed the shuffle, so
 * each one either checks what holds for any outcome or repeats until a missing outcome is next to
 * impossible.
 */
#include "utils/list_extension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/random.h"

namespace {

using Vantor::Utils::ListExtension;

TEST(ListExtensionTest, ShortListsStayAsTheyAre) {
  std::vector<int> empty;
  ListExtension::Shuffle(empty);
  EXPECT_TRUE(empty.empty());
  for (int i = 0; i < 20; ++i) {
    std::vector<std::string> one{"only"};
    ListExtension::Shuffle(one);
    EXPECT_EQ(one, std::vector<std::string>{"only"});
  }
}

TEST(ListExtensionTest, AShuffleIsAPermutation) {
  for (int size : {2, 3, 10, 101}) {
    SCOPED_TRACE(size);
    std::vector<int> original(static_cast<std::size_t>(size));
    // The values ascend from 100, so sorting the shuffled copy must give the original back; a lost
    // or doubled value would show.
    std::iota(original.begin(), original.end(), 100);
    for (int round = 0; round < 20; ++round) {
      std::vector<int> list = original;
      ListExtension::Shuffle(list);
      std::vector<int> sorted = list;
      std::sort(sorted.begin(), sorted.end());
      ASSERT_EQ(sorted, original);
    }
  }
  // Repeated values keep their count.
  std::vector<std::string> words{"a", "b", "a", "c", "a"};
  ListExtension::Shuffle(words);
  EXPECT_EQ(std::count(words.begin(), words.end(), "a"), 3);
  EXPECT_EQ(std::count(words.begin(), words.end(), "b"), 1);
  EXPECT_EQ(std::count(words.begin(), words.end(), "c"), 1);
}

TEST(ListExtensionTest, EveryOrderTurnsUp) {
  // Fisher-Yates reaches each of the 6 orders of three, the identity included.
  std::set<std::vector<int>> orders;
  // With even odds, one given order stays out of 300 rounds with a chance of (5/6)^300, about 2 in
  // 10^24.
  for (int round = 0; round < 300; ++round) {
    std::vector<int> list{0, 1, 2};
    ListExtension::Shuffle(list);
    orders.insert(list);
  }
  EXPECT_EQ(orders.size(), 6u);

  // Every element reaches every place.
  std::map<std::pair<int, std::size_t>, int> seen;
  for (int round = 0; round < 500; ++round) {
    std::vector<int> list{0, 1, 2, 3, 4};
    ListExtension::Shuffle(list);
    for (std::size_t place = 0; place < list.size(); ++place) ++seen[{list[place], place}];
  }
  // Five values times five places.
  EXPECT_EQ(seen.size(), 25u);
}

TEST(ListExtensionTest, UsesItsOwnGeneratorNotTheEngines) {
  // Seeding the engine's random source does not replay the shuffles.
  std::vector<int> original(20);
  std::iota(original.begin(), original.end(), 0);
  std::set<std::vector<int>> results;
  for (int round = 0; round < 5; ++round) {
    Engine::Random::InitState(1);
    std::vector<int> list = original;
    ListExtension::Shuffle(list);
    results.insert(list);
  }
  // If the shuffle drew from the engine's source, each round would repeat the first and the set
  // would hold one list.
  EXPECT_EQ(results.size(), 5u);
}

}  // namespace
