// Engine::Event: who is called, in what order, and what a raise in progress sees.

#include "engine/event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_support.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Calls = std::vector<std::string>;

// A plain listener, not a scene object.
struct Listener {
  // Points at the fixture's list, which every listener shares, so one list shows the order of
  // calls across listeners and not just within each.
  Calls* calls;
  std::string name;
  void OnScore(int points) { calls->push_back(name + " " + std::to_string(points)); }
  void OnOther(int points) { calls->push_back(name + " other " + std::to_string(points)); }
};

// A listener that is a component, so its subscriptions end with its object.
class ListeningComponent : public Engine::Component {
 public:
  explicit ListeningComponent(Calls& calls) : calls_(calls) {}
  void OnScore(int points) { calls_.push_back("component " + std::to_string(points)); }

 private:
  // A derived fixture's members end before the scene in its SceneTest base, whose end still calls
  // OnDisable and OnDestroy on living components. This class overrides neither, so nothing writes
  // to the list by then; an override that did would write to a dead one.
  Calls& calls_;
};

class EventTest : public ::testing::Test {
 protected:
  Calls calls;
  Listener a{&calls, "a"};
  Listener b{&calls, "b"};
  Listener c{&calls, "c"};
  Engine::Event<int> scored;
};

TEST_F(EventTest, RaisingWithNoSubscribersDoesNothing) {
  EXPECT_FALSE(scored.HasSubscribers());
  // Covers an event that never had a subscriber; the raise further down covers one that had a
  // subscriber and lost it.
  scored.Raise(1);

  scored.Subscribe(&a, &Listener::OnScore);
  scored.Unsubscribe(&a, &Listener::OnScore);
  EXPECT_FALSE(scored.HasSubscribers());
  scored.Raise(2);
  EXPECT_THAT(calls, IsEmpty());
}

TEST_F(EventTest, HandlersRunInSubscriptionOrderWithTheArguments) {
  // Subscribed as b, a, c so that subscription order can't be mistaken for the order of the names
  // or of the fixture's members.
  scored.Subscribe(&b, &Listener::OnScore);
  scored.Subscribe(&a, &Listener::OnScore);
  scored.Subscribe(&c, &Listener::OnScore);

  scored.Raise(5);
  scored.Raise(7);
  EXPECT_THAT(calls, ElementsAre("b 5", "a 5", "c 5", "b 7", "a 7", "c 7"));
  EXPECT_EQ(scored.SubscriberCount(), 3u);
}

TEST_F(EventTest, AHandlerSubscribedTwiceRunsTwiceAndUnsubscribeRemovesOneSubscription) {
  scored.Subscribe(&a, &Listener::OnScore);
  scored.Subscribe(&b, &Listener::OnScore);
  // With b between the two subscriptions of a, the list shows which of them a later removal takes:
  // "a 2", "b 2" if the last one goes, "b 2", "a 2" if the first does.
  scored.Subscribe(&a, &Listener::OnScore);
  scored.Raise(1);
  EXPECT_THAT(calls, ElementsAre("a 1", "b 1", "a 1"));

  // The latest of the two goes first.
  calls.clear();
  scored.Unsubscribe(&a, &Listener::OnScore);
  scored.Raise(2);
  EXPECT_THAT(calls, ElementsAre("a 2", "b 2"));

  calls.clear();
  scored.Unsubscribe(&a, &Listener::OnScore);
  scored.Raise(3);
  EXPECT_THAT(calls, ElementsAre("b 3"));

  // Unsubscribing what is not subscribed changes nothing.
  calls.clear();
  scored.Unsubscribe(&a, &Listener::OnScore);
  scored.Raise(4);
  EXPECT_THAT(calls, ElementsAre("b 4"));
}

TEST_F(EventTest, UnsubscribeMatchesBothTargetAndMethod) {
  // The other two subscriptions each share one half of the pair removed below: the same target
  // with another method, and another target with the same method. Matching on only one half would
  // drop one of them too.
  scored.Subscribe(&a, &Listener::OnScore);
  scored.Subscribe(&a, &Listener::OnOther);
  scored.Subscribe(&b, &Listener::OnScore);

  scored.Unsubscribe(&a, &Listener::OnScore);
  scored.Raise(1);
  EXPECT_THAT(calls, ElementsAre("a other 1", "b 1"));
}

TEST_F(EventTest, AHandlerSubscribedDuringARaiseRunsFromTheNextRaise) {
  bool subscribed = false;
  // The address of the flag is the key of this handler; its value plays no part in the
  // subscription.
  scored.Subscribe(&subscribed, [&](int points) {
    calls.push_back("first " + std::to_string(points));
    // Without the flag, each raise would add one more subscription of b.
    if (!subscribed) scored.Subscribe(&b, &Listener::OnScore);
    subscribed = true;
  });

  scored.Raise(1);
  EXPECT_THAT(calls, ElementsAre("first 1"));
  scored.Raise(2);
  EXPECT_THAT(calls, ElementsAre("first 1", "first 2", "b 2"));
}

TEST_F(EventTest, AHandlerUnsubscribedDuringARaiseStillRunsInThatRaise) {
  int key = 0;
  scored.Subscribe(&key, [&](int points) {
    calls.push_back("first " + std::to_string(points));
    // This handler is first in line, so b is removed before its turn has come. It is still
    // expected to run in this raise, as "b 1", and to be absent from the next.
    scored.Unsubscribe(&b, &Listener::OnScore);
    scored.Unsubscribe(&key);  // and itself
  });
  scored.Subscribe(&b, &Listener::OnScore);

  scored.Raise(1);
  EXPECT_THAT(calls, ElementsAre("first 1", "b 1"));
  scored.Raise(2);
  EXPECT_THAT(calls, ElementsAre("first 1", "b 1"));
  EXPECT_FALSE(scored.HasSubscribers());
}

TEST_F(EventTest, KeyedHandlersAreRemovedByTheirKey) {
  // Both keys hold 0, so only their addresses tell the two subscriptions apart. Each key has to be
  // an object of its own.
  int firstKey = 0;
  int secondKey = 0;
  scored.Subscribe(&firstKey, [&](int points) { calls.push_back("first " + std::to_string(points)); });
  scored.Subscribe(&secondKey, [&](int points) { calls.push_back("second " + std::to_string(points)); });

  scored.Unsubscribe(&firstKey);
  scored.Raise(3);
  EXPECT_THAT(calls, ElementsAre("second 3"));
}

TEST_F(EventTest, ClearRemovesEverySubscription) {
  scored.Subscribe(&a, &Listener::OnScore);
  scored.Subscribe(&b, &Listener::OnScore);
  scored.Clear();
  scored.Raise(1);
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_EQ(scored.SubscriberCount(), 0u);
}

// Components are made through a game object, so these tests need a scene as well as an event. The
// event belongs to the fixture and not to the scene, so it outlives a component that the scene
// destroys.
class ComponentEventTest : public EngineTest::SceneTest {
 protected:
  Calls calls;
  Engine::Event<int> scored;
};

TEST_F(ComponentEventTest, HandlersOfADestroyedComponentAreSkipped) {
  Engine::GameObject* object = Create("listener");
  auto* listener = object->AddComponent<ListeningComponent>(calls);
  // Shows that the event goes on working once the component is gone: "plain 2" must still arrive
  // after the skipped handler.
  Listener plain{&calls, "plain"};
  scored.Subscribe(listener, &ListeningComponent::OnScore);
  scored.Subscribe(&plain, &Listener::OnScore);

  // Until the flush the component is alive and still hears the event.
  scene.Destroy(object);
  scored.Raise(1);
  scene.FlushDestroyed();
  // Nobody has called Unsubscribe, so the event itself has to notice that its target no longer
  // exists.
  scored.Raise(2);
  EXPECT_THAT(calls, ElementsAre("component 1", "plain 1", "plain 2"));
}

TEST_F(ComponentEventTest, AComponentDestroyedByAnEarlierHandlerIsSkippedInTheSameRaise) {
  Engine::GameObject* object = Create("listener");
  auto* listener = object->AddComponent<ListeningComponent>(calls);
  int key = 0;
  scored.Subscribe(&key, [&](int) {
    // Destroy alone would leave the component alive and listening until a flush, so the handler
    // flushes at once, and the component is gone before its turn. Unlike a handler that was merely
    // unsubscribed during a raise, which still runs in it, this one must not.
    scene.Destroy(object);
    scene.FlushDestroyed();
  });
  // Has to be subscribed after the keyed handler; the other way round, it would run before the
  // component is destroyed.
  scored.Subscribe(listener, &ListeningComponent::OnScore);

  scored.Raise(1);
  EXPECT_THAT(calls, IsEmpty());
}

}  // namespace
