/*
 * Checks a pool of the ids 0 to count - 1 that hands each out once in random order and fills
 * itself again when it runs dry. SetCount has to give it a positive count before the first draw;
 * GetAvailable then takes ids out, and RemoveID drops one for the current cycle. The draws follow
 * the engine's random source, so seeding it makes them repeatable, and the tests read the pool's
 * available list between calls.
 */
#include "utils/random_no_repeate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/random.h"

namespace {

using Vantor::Utils::RandomNoRepeate;

// Takes the pool by reference, so what one call draws is gone for the next.
std::vector<int> Draw(RandomNoRepeate& pool, int count) {
  std::vector<int> ids;
  for (int i = 0; i < count; ++i) ids.push_back(pool.GetAvailable());
  return ids;
}

std::vector<int> Sorted(std::vector<int> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST(RandomNoRepeateTest, StartsEmpty) {
  const RandomNoRepeate pool;
  EXPECT_EQ(pool.count, 0);
  EXPECT_TRUE(pool.available.empty());
}

TEST(RandomNoRepeateTest, SetCountFillsThePoolInOrder) {
  for (int count : {0, 1, 3, 10}) {
    SCOPED_TRACE(count);
    RandomNoRepeate pool;
    pool.SetCount(count);
    EXPECT_EQ(pool.count, count);
    std::vector<int> expected(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) expected[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(pool.available, expected);
  }
}

TEST(RandomNoRepeateTest, EveryIdComesOnceBeforeANewCycle) {
  for (int count : {1, 3, 7}) {
    std::vector<int> all(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) all[static_cast<std::size_t>(i)] = i;
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
      SCOPED_TRACE(testing::Message() << count << " ids, seed " << seed);
      Engine::Random::InitState(seed);
      RandomNoRepeate pool;
      pool.SetCount(count);
      // SetCount is not called between cycles: the draw that finds the pool empty has to refill
      // it. With one id, each draw after the first does so.
      for (int cycle = 0; cycle < 3; ++cycle) ASSERT_EQ(Sorted(Draw(pool, count)), all) << "cycle " << cycle;
    }
  }
}

TEST(RandomNoRepeateTest, DrawsAreRandomAndFollowTheEngineSeed) {
  std::set<std::vector<int>> orders;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    Engine::Random::InitState(seed);
    RandomNoRepeate pool;
    pool.SetCount(3);
    const std::vector<int> first = Draw(pool, 3);
    orders.insert(first);
    // The same seed gives the same order.
    Engine::Random::InitState(seed);
    // A second pool, so that the seed is all the two runs have in common.
    RandomNoRepeate again;
    again.SetCount(3);
    ASSERT_EQ(Draw(again, 3), first);
  }
  // All six orders of three ids turn up.
  EXPECT_EQ(orders.size(), 6u);
}

TEST(RandomNoRepeateTest, ADrawLeavesTheRestInOrder) {
  Engine::Random::InitState(11);
  RandomNoRepeate pool;
  pool.SetCount(6);
  std::vector<int> rest = pool.available;
  for (int i = 0; i < 6; ++i) {
    const int id = pool.GetAvailable();
    auto it = std::find(rest.begin(), rest.end(), id);
    ASSERT_NE(it, rest.end()) << id << " handed out twice";
    rest.erase(it);
    // Compared unsorted: drawing 2 from 0 to 5 must leave 0, 1, 3, 4, 5. Filling the gap with the
    // last id would fail here.
    EXPECT_EQ(pool.available, rest);
  }
  // The empty pool fills again on the next draw.
  const int id = pool.GetAvailable();
  EXPECT_GE(id, 0);
  EXPECT_LT(id, 6);
  // Six ids came back and one was handed out at once.
  EXPECT_EQ(pool.available.size(), 5u);
}

TEST(RandomNoRepeateTest, RemoveIdTakesOutTheFirstOccurrenceOnly) {
  struct Case {
    std::vector<int> available;
    int removed;
    std::vector<int> after;
  };
  const Case cases[] = {
      {{0, 1, 2, 3}, 2, {0, 1, 3}},
      {{0, 1, 2, 3}, 0, {1, 2, 3}},
      {{0, 1, 2, 3}, 3, {0, 1, 2}},
      {{0, 1, 2, 3}, 7, {0, 1, 2, 3}},
      {{0, 1, 2, 3}, -1, {0, 1, 2, 3}},
      {{1, 2, 1}, 1, {2, 1}},
      {{}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed);
    RandomNoRepeate pool;
    // Set directly, since SetCount gives only ascending ids without repeats and could not produce
    // 1, 2, 1.
    pool.available = c.available;
    pool.RemoveID(c.removed);
    EXPECT_EQ(pool.available, c.after);
  }
}

TEST(RandomNoRepeateTest, ARemovedIdIsLeftOutOfTheCurrentCycleOnly) {
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    Engine::Random::InitState(seed);
    RandomNoRepeate pool;
    pool.SetCount(4);
    pool.RemoveID(2);
    EXPECT_EQ(Sorted(Draw(pool, 3)), (std::vector<int>{0, 1, 3}));
    // Three draws emptied the pool, so this one refills it from the count, which RemoveID left at
    // 4, and id 2 is back.
    EXPECT_EQ(Sorted(Draw(pool, 4)), (std::vector<int>{0, 1, 2, 3}));
  }
}

TEST(RandomNoRepeateTest, SetCountStartsAFreshCycle) {
  Engine::Random::InitState(5);
  RandomNoRepeate pool;
  pool.SetCount(3);
  pool.GetAvailable();
  pool.GetAvailable();
  // One id is still left here. Setting the same count again must drop that remainder and fill the
  // pool anew.
  pool.SetCount(3);
  EXPECT_EQ(pool.available, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Sorted(Draw(pool, 3)), (std::vector<int>{0, 1, 2}));
  // A smaller pool hands out only its own ids.
  pool.SetCount(2);
  for (int i = 0; i < 10; ++i) {
    const int id = pool.GetAvailable();
    EXPECT_TRUE(id == 0 || id == 1) << id;
  }
}

TEST(RandomNoRepeateTest, NothingToHandOutWithoutAPositiveCount) {
  RandomNoRepeate fresh;
  EXPECT_THROW(fresh.GetAvailable(), std::out_of_range);
  for (int count : {0, -1, -20}) {
    SCOPED_TRACE(count);
    RandomNoRepeate pool;
    pool.SetCount(count);
    EXPECT_TRUE(pool.available.empty());
    // A refill from a count of zero or less yields no id, so the draw throws instead of returning
    // one.
    EXPECT_THROW(pool.GetAvailable(), std::out_of_range);
  }
  // Setting a positive count afterwards makes it usable.
  RandomNoRepeate pool;
  EXPECT_THROW(pool.GetAvailable(), std::out_of_range);
  pool.SetCount(1);
  // The failed draw did no lasting harm, and with id 0 alone in the pool the result needs no seed.
  EXPECT_EQ(pool.GetAvailable(), 0);
}

}  // namespace
