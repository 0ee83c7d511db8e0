// The object pool: free means inactive in the hierarchy, the earliest-created free element goes
// first, growth on demand, and the failures with their counts.

#include "ui/fx/pool_mono.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "fx_test_support.h"
#include "ui/fx/fx_ui_object.h"

namespace {

using Engine::Ref;
using FxTest::CoinTemplate;
using Vantor::UI::FX::FXUIObject;
using Vantor::UI::FX::PoolExhaustedError;
using Vantor::UI::FX::PoolMono;
using Pool = PoolMono<FXUIObject>;

// Gives each test a fresh container object and states the pool's contract in two helpers: an
// element is in use while active in the hierarchy, and is given back by deactivating it, with no
// call to the pool.
class PoolMonoTest : public FxTest::FxSceneTest {
 protected:
  Engine::Transform& Container() { return container->GetTransform(); }

  static bool InUse(const Ref<FXUIObject>& element) { return element->GetGameObject().ActiveInHierarchy(); }

  static void GiveBack(const Ref<FXUIObject>& element) { element->GetGameObject().SetActive(false); }

  // The message of the pool failure that the request raises; empty when it raises none.
  template <class Request>
  static std::string FailureOf(Request&& request) {
    // Catches the pool's own error type alone; any other exception leaves the helper and fails the
    // test. Since an empty result means no failure, cases that should succeed compare with an
    // empty string.
    try {
      request();
    } catch (const PoolExhaustedError& error) {
      return error.what();
    }
    return "";
  }

  Engine::GameObject* container = Create("Container");
};

TEST_F(PoolMonoTest, ClonesEveryElementInactiveUnderTheContainer) {
  FxTest::CoinSetup setup;
  // A position other than zero shows that clones keep the template's local placement under the
  // container.
  setup.placement.position = {1.0f, 2.0f, 0.0f};
  Pool pool(CoinTemplate(setup), 3, Container());

  const std::vector<Ref<FXUIObject>> elements = pool.GetAllElements();
  ASSERT_EQ(elements.size(), 3u);
  ASSERT_EQ(Container().ChildCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const Ref<FXUIObject>& element = elements[static_cast<std::size_t>(i)];
    // Compares addresses, so the list and the container's children must hold the same objects in
    // the same order.
    EXPECT_EQ(&element->GetTransform(), Container().GetChild(i)) << "creation order, element " << i;
    EXPECT_FALSE(element->GetGameObject().ActiveSelf());
    EXPECT_TRUE(FxTest::Near(element->GetTransform().LocalPosition(), {1.0f, 2.0f, 0.0f}));
  }
  EXPECT_EQ(pool.GetFreeElementsCount(), 3);
  EXPECT_TRUE(pool.GetAllActiveElements().empty());
  EXPECT_EQ(pool.container, &Container());
  EXPECT_FALSE(pool.autoExpand);
}

TEST_F(PoolMonoTest, WithoutAContainerClonesAtTheSceneRoot) {
  Pool pool(CoinTemplate(), 2);
  EXPECT_FALSE(pool.container);
  for (const Ref<FXUIObject>& element : pool.GetAllElements()) {
    EXPECT_EQ(element->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(InUse(element));
  }
  // With nothing in use, the first request gives the first clone, as it does under a container.
  EXPECT_EQ(pool.GetFreeElement(), pool.GetAllElements().front());
}

TEST_F(PoolMonoTest, HandsOutTheEarliestCreatedFreeElementFirst) {
  Pool pool(CoinTemplate(), 3, Container());
  const std::vector<Ref<FXUIObject>> abc = pool.GetAllElements();

  const Ref<FXUIObject> a = pool.GetFreeElement();
  const Ref<FXUIObject> b = pool.GetFreeElement();
  EXPECT_EQ(a, abc[0]);
  EXPECT_EQ(b, abc[1]);
  EXPECT_TRUE(InUse(a));
  EXPECT_TRUE(InUse(b));
  EXPECT_EQ(pool.GetFreeElementsCount(), 1);

  // With a and c both free, the next request returns a: position in the creation order decides,
  // not how long an element has been free. The request after that gets c, and all three are then
  // in use.
  GiveBack(a);
  EXPECT_EQ(pool.GetFreeElement(), abc[0]);
  EXPECT_EQ(pool.GetFreeElement(), abc[2]);
  EXPECT_EQ(pool.GetAllActiveElements(), abc);
}

TEST_F(PoolMonoTest, AnEmptyPoolFailsWithItsTypeAndSizeOrGrowsByOne) {
  struct Case {
    const char* name;
    int count;
    bool autoExpand;
    std::string failure;
    int sizeAfter;
  };
  // The message gives the pool's total size, which for a drained pool is also the number in use.
  // Growing cases expect no message and exactly one more element, also from a pool made with none.
  const std::vector<Case> cases = {
      {"three in use", 3, false, "The pool of type FXUIObject is empty. Current elements number is: 3", 3},
      {"three in use, growing", 3, true, "", 4},
      {"made empty", 0, false, "The pool of type FXUIObject is empty. Current elements number is: 0", 0},
      {"made empty, growing", 0, true, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A holder for each case keeps its child count free of clones from the other cases.
    Engine::GameObject* holder = Create(c.name);
    Pool pool(CoinTemplate(), c.count, holder->GetTransform());
    pool.autoExpand = c.autoExpand;
    for (int i = 0; i < c.count; ++i) pool.GetFreeElement();

    Ref<FXUIObject> grown;
    // The assignment is skipped when the request throws, so grown stays null in the failing cases.
    EXPECT_EQ(FailureOf([&] { grown = pool.GetFreeElement(); }), c.failure);
    EXPECT_EQ(static_cast<int>(pool.GetAllElements().size()), c.sizeAfter);
    EXPECT_EQ(holder->GetTransform().ChildCount(), c.sizeAfter);
    // Zero after growth too, because the new element is handed out active rather than left free.
    EXPECT_EQ(pool.GetFreeElementsCount(), 0);
    if (c.autoExpand) {
      ASSERT_TRUE(grown);
      EXPECT_TRUE(InUse(grown));
      EXPECT_EQ(grown, pool.GetAllElements().back());
      EXPECT_EQ(grown->GetTransform().Parent(), &holder->GetTransform());
    }
  }
}

TEST_F(PoolMonoTest, HasFreeElementTakesTheFirstFreeOneAndNeverGrows) {
  Pool pool(CoinTemplate(), 2, Container());
  // Growth is switched on to show that this method ignores it and reports false instead.
  pool.autoExpand = true;
  const std::vector<Ref<FXUIObject>> elements = pool.GetAllElements();

  Ref<FXUIObject> element;
  // Despite its name this is no mere query: on success it activates the element and passes it out
  // through the argument.
  ASSERT_TRUE(pool.HasFreeElement(element));
  EXPECT_EQ(element, elements[0]);
  EXPECT_TRUE(InUse(element));
  ASSERT_TRUE(pool.HasFreeElement(element));
  EXPECT_EQ(element, elements[1]);

  EXPECT_FALSE(pool.HasFreeElement(element));
  // A failed call also clears the argument, which still held the second element from the call
  // before.
  EXPECT_FALSE(element);
  EXPECT_EQ(pool.GetAllElements().size(), 2u);
  EXPECT_EQ(Container().ChildCount(), 2);
}

TEST_F(PoolMonoTest, GetFreeElementsFailsWithWhatItFoundAndWhatWasAsked) {
  Pool pool(CoinTemplate(), 3, Container());
  const Ref<FXUIObject> inUse = pool.GetFreeElement();

  // One of three is in use, so 2 are free against 5 wanted. The check comes before anything is
  // activated, as the unchanged counts below show.
  EXPECT_EQ(FailureOf([&] { pool.GetFreeElements(5); }),
            "Pool of type FXUIObject doesn't have so much free elements. Only 2/5");
  // A request that cannot be met hands nothing out.
  EXPECT_EQ(pool.GetFreeElementsCount(), 2);
  EXPECT_EQ(pool.GetAllActiveElements(), std::vector<Ref<FXUIObject>>{inUse});
  EXPECT_EQ(pool.GetAllElements().size(), 3u);
}

TEST_F(PoolMonoTest, GetFreeElementsTopsUpWithNewElementsWhenGrowing) {
  Pool pool(CoinTemplate(), 3, Container());
  pool.autoExpand = true;
  const std::vector<Ref<FXUIObject>> first = pool.GetAllElements();
  pool.GetFreeElement();

  // Two free elements are taken first and three are cloned to make five, so the pool grows from 3
  // to 6 with the one already in use.
  const std::vector<Ref<FXUIObject>> taken = pool.GetFreeElements(5);
  ASSERT_EQ(taken.size(), 5u);
  EXPECT_EQ(taken[0], first[1]);
  EXPECT_EQ(taken[1], first[2]);
  const std::vector<Ref<FXUIObject>> all = pool.GetAllElements();
  ASSERT_EQ(all.size(), 6u);
  // The offset of one skips all[0], which was in use and not part of the request: taken[2] is
  // all[3], and taken[4] is all[5].
  for (std::size_t i = 2; i < 5; ++i) EXPECT_EQ(taken[i], all[i + 1]) << "new element " << i;
  for (const Ref<FXUIObject>& element : taken) {
    EXPECT_TRUE(InUse(element));
    EXPECT_EQ(element->GetTransform().Parent(), &Container());
  }
  EXPECT_EQ(pool.GetFreeElementsCount(), 0);
}

TEST_F(PoolMonoTest, GetFreeElementsTakesNoMoreThanAsked) {
  Pool pool(CoinTemplate(), 4, Container());
  const std::vector<Ref<FXUIObject>> all = pool.GetAllElements();

  const std::vector<Ref<FXUIObject>> taken = pool.GetFreeElements(2);
  EXPECT_EQ(taken, (std::vector<Ref<FXUIObject>>{all[0], all[1]}));
  EXPECT_EQ(pool.GetFreeElementsCount(), 2);
}

TEST_F(PoolMonoTest, GetFreeElementsOfNothingNeverFails) {
  // The pool is empty and may not grow, so any real request would fail; zero and negative counts
  // return an empty list instead.
  for (int count : {0, -3}) {
    Engine::GameObject* holder = Create("Holder");
    Pool pool(CoinTemplate(), 0, holder->GetTransform());
    // Starts with one null entry, so finding it empty afterwards proves that the call returned and
    // was assigned.
    std::vector<Ref<FXUIObject>> taken{nullptr};
    EXPECT_EQ(FailureOf([&] { taken = pool.GetFreeElements(count); }), "") << count;
    EXPECT_TRUE(taken.empty()) << count;
    EXPECT_TRUE(pool.GetAllElements().empty()) << count;
  }
}

TEST_F(PoolMonoTest, UnderAnInactiveContainerEveryElementCountsAsFree) {
  Pool pool(CoinTemplate(), 3, Container());
  const Ref<FXUIObject> a = pool.GetFreeElement();
  pool.GetFreeElement();
  // Both taken elements keep their own active flag but stop being active in the hierarchy, so all
  // three count as free and a is handed out a second time.
  container->SetActive(false);

  EXPECT_EQ(pool.GetFreeElementsCount(), 3);
  EXPECT_TRUE(pool.GetAllActiveElements().empty());
  EXPECT_EQ(pool.GetFreeElement(), a);
}

TEST_F(PoolMonoTest, ReturnedListsAreCopies) {
  Pool pool(CoinTemplate(), 2, Container());
  // Changes the returned temporaries; had they been the pool's own storage, the sizes below would
  // differ.
  pool.GetAllElements().clear();
  pool.GetAllActiveElements().push_back(nullptr);
  EXPECT_EQ(pool.GetAllElements().size(), 2u);
  EXPECT_TRUE(pool.GetAllActiveElements().empty());
}

TEST_F(PoolMonoTest, AnElementDestroyedElsewhereIsNeitherFreeNorInUse) {
  Pool pool(CoinTemplate(), 3, Container());
  const std::vector<Ref<FXUIObject>> elements = pool.GetAllElements();
  // Takes the first element, so that the two destroyed below are one in use and one free.
  pool.GetFreeElement();
  scene.Destroy(&elements[0]->GetGameObject());
  scene.Destroy(&elements[1]->GetGameObject());
  scene.FlushDestroyed();

  // The pool keeps the entries of destroyed elements in its list, but skips them when counting and
  // when handing out, which leaves the third as the next free one.
  EXPECT_EQ(pool.GetAllElements().size(), 3u);
  EXPECT_EQ(pool.GetFreeElementsCount(), 1);
  EXPECT_TRUE(pool.GetAllActiveElements().empty());
  EXPECT_EQ(pool.GetFreeElement(), elements[2]);
}

}  // namespace
