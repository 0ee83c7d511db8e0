/*
 * Queues finger, key and background events on an Input, then checks what its subscribers hear and
 * what its queries answer. A queued event takes effect only when Frame moves the clock on and
 * calls Dispatch, so tests queue first, run a frame and then look. The fixture's handlers for
 * presses and releases write to one list, which keeps their order. Some answers, such as a key
 * going down, last for a single frame, while whether a finger is down lasts until its release.
 * Handlers may queue further events during the dispatch, and the last test fixes where those come
 * in.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/time.h"

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is shared by the whole program, so each test starts it afresh.
    Engine::Time::Reset();
    input.OnFingerDown.Subscribe(&seen, [this](const Engine::Finger& finger) { seen.push_back({true, finger}); });
    input.OnFingerUp.Subscribe(&input, [this](const Engine::Finger& finger) { seen.push_back({false, finger}); });
  }

  // A frame of the given length with the queued events raised at its start.
  void Frame(float seconds) {
    // The clock moves first, so events raised in this frame belong to its new time. Dispatching
    // first would date each of them one frame earlier.
    Engine::Time::BeginFrame(seconds);
    input.Dispatch();
  }

  // Holds a copy of the finger as it was when the event was raised, so later changes to the finger
  // do not alter what was seen.
  struct Seen {
    bool down;
    Engine::Finger finger;
  };
  Engine::Input input;
  std::vector<Seen> seen;
};

TEST_F(InputTest, AFingerUpTellsHowLongTheFingerWasDown) {
  input.QueueFingerDown(0);
  Frame(0.1f);
  EXPECT_TRUE(input.IsFingerDown(0));
  EXPECT_TRUE(input.GetPointerDown());
  // Three frames without events: the finger stays down, but the moment of the press is over.
  for (int i = 0; i < 3; ++i) Frame(0.05f);
  EXPECT_FALSE(input.GetPointerDown());
  input.QueueFingerUp(0);
  Frame(0.05f);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].down);
  EXPECT_FALSE(seen[1].down);
  // The press is raised at 0.1 s and the release at 0.1 + 3 * 0.05 + 0.05 = 0.3 s, which makes the
  // age 0.2 s. The tolerance allows for the rounding of the summed floats.
  EXPECT_NEAR(seen[1].finger.age, 0.2f, 1e-5f);
  EXPECT_FALSE(input.IsFingerDown(0));
}

TEST_F(InputTest, AFingerUpCarriesWhereItsPressStarted) {
  input.QueueFingerDown(0, 10.0f, 20.0f, true);
  input.QueueFingerDown(1, 30.0f, 40.0f, false);
  Frame(0.01f);
  // The fingers are lifted in the opposite order to their presses, so marks matched by order and
  // not by finger would come out swapped.
  input.QueueFingerUp(1);
  input.QueueFingerUp(0);
  Frame(0.01f);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_TRUE(seen[0].finger.startedOverGui);
  EXPECT_FALSE(seen[1].finger.startedOverGui);
  EXPECT_EQ(seen[2].finger.index, 1);
  EXPECT_FALSE(seen[2].finger.startedOverGui);
  EXPECT_EQ(seen[3].finger.index, 0);
  EXPECT_TRUE(seen[3].finger.startedOverGui);
}

TEST_F(InputTest, StrayEventsAreDropped) {
  input.QueueFingerUp(0);  // never went down
  input.QueueFingerDown(2);
  input.QueueFingerDown(2);  // already down
  Frame(0.01f);
  // Of the three events only the first press of finger 2 is heard.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].down);
  EXPECT_EQ(seen[0].finger.index, 2);
}

TEST_F(InputTest, ThePrimaryPointerIsTheFirstFingerOnAnEmptyScreen) {
  input.QueueFingerDown(3);  // a touch, whatever its number
  Frame(0.01f);
  EXPECT_TRUE(input.GetPointerDown());
  input.QueueFingerDown(4);  // a second finger while the first stays
  Frame(0.01f);
  // Finger 4 did go down in this frame, but finger 3 was already on the screen, so the press is
  // not the pointer's.
  EXPECT_FALSE(input.GetPointerDown());
  input.QueueFingerUp(3);
  input.QueueFingerUp(4);
  // Both fingers must be up before the next press can be the first one again.
  Frame(0.01f);
  input.QueueFingerDown(0);  // the mouse
  Frame(0.01f);
  EXPECT_TRUE(input.GetPointerDown());
}

// The interface hears each press at a point of the screen just before the game does, and its mark
// stays with the finger to its release; a press with no point (a key) is never asked about.
TEST_F(InputTest, APressOnTheScreenIsHitTestedBeforeTheGameSeesIt) {
  std::vector<int> asked;
  input.OnPressHitTest.Subscribe(&asked, [&](Engine::Finger& finger) {
    asked.push_back(finger.index);
    const auto downsSeen = std::count_if(seen.begin(), seen.end(), [](const Seen& event) { return event.down; });
    // This press was added to asked just above, so the game should have seen one fewer: 0 downs at
    // the first question, 1 at the second.
    EXPECT_EQ(static_cast<std::size_t>(downsSeen), asked.size() - 1) << "asked after the game saw the press";
    // The finger comes by reference, and the mark set here goes on to the game. With presses at x
    // = 50 and x = 500 the first is over the interface and the second is not.
    finger.startedOverGui = finger.screenX < 100.0f;
  });
  input.QueueFingerDownOnScreen(0, 50.0f, 60.0f);
  // The release is at x = 500, outside the marked area, yet it must keep the mark its press got at
  // x = 50.
  input.QueueFingerUp(0, 500.0f, 60.0f);
  input.QueueFingerDownOnScreen(0, 500.0f, 60.0f);
  input.QueueFingerDown(1);  // the Space key
  Frame(0.01f);
  input.QueueFingerUp(0);
  input.QueueFingerUp(1);
  Frame(0.01f);
  // Two questions for finger 0, one for each press; the releases and the press of finger 1 asked
  // none.
  EXPECT_EQ(asked, (std::vector<int>{0, 0}));
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_TRUE(seen[0].down && seen[0].finger.startedOverGui);
  EXPECT_TRUE(!seen[1].down && seen[1].finger.startedOverGui);
  EXPECT_TRUE(seen[2].down && !seen[2].finger.startedOverGui);
  EXPECT_TRUE(seen[3].down && !seen[3].finger.startedOverGui);
  // Unlike the mark, the position is that of the release and not the 50 of the press.
  EXPECT_FLOAT_EQ(seen[1].finger.screenX, 500.0f);
  EXPECT_EQ(input.FingersDown(), 0);
}

TEST_F(InputTest, GoingToTheBackgroundHoldsForOneFrame) {
  Frame(0.01f);
  EXPECT_FALSE(input.WentToBackground());
  input.QueueWentToBackground();
  EXPECT_FALSE(input.WentToBackground());  // until the frame raises it
  Frame(0.01f);
  EXPECT_TRUE(input.WentToBackground());
  Frame(0.01f);
  EXPECT_FALSE(input.WentToBackground());
}

TEST_F(InputTest, KeysGoDownForOneFrame) {
  input.QueueKeyDown(Engine::KeyCode::W);
  Frame(0.01f);
  EXPECT_TRUE(input.GetKeyDown(Engine::KeyCode::W));
  EXPECT_FALSE(input.GetKeyDown(Engine::KeyCode::E));
  Frame(0.01f);
  EXPECT_FALSE(input.GetKeyDown(Engine::KeyCode::W));
}

TEST_F(InputTest, APressAKeyStandsForIsRaisedInTheSameFrameBeforeWhatCameAfterTheKey) {
  std::vector<std::string> order;
  // These handlers queue finger events while Dispatch is still working through the queue.
  input.OnKeyDown.Subscribe(&order, [&](Engine::KeyCode) {
    order.push_back("key down");
    input.QueueFingerDown(Engine::kKeyFinger);
  });
  input.OnKeyUp.Subscribe(&order, [&](Engine::KeyCode) {
    order.push_back("key up");
    input.QueueFingerUp(Engine::kKeyFinger);
  });
  input.OnFingerDown.Subscribe(&input,
                               [&](const Engine::Finger& f) { order.push_back("down " + std::to_string(f.index)); });
  input.OnFingerUp.Subscribe(&input,
                             [&](const Engine::Finger& f) { order.push_back("up " + std::to_string(f.index)); });
  input.QueueKeyDown(Engine::KeyCode::Space);
  input.QueueFingerDown(0);
  input.QueueKeyUp(Engine::KeyCode::Space);
  Frame(0.01f);
  // The press of the key's finger (index 1000) is queued after finger 0 is, yet comes out before
  // it. Events queued by a handler are placed right behind the event that caused them, not at the
  // end of the queue.
  const std::vector<std::string> expected{"key down", "down 1000", "down 0", "key up", "up 1000"};
  EXPECT_EQ(order, expected);
  // The key went down and up within one frame. GetKeyDown still reports the press for that frame,
  // while the finger's state already shows the release.
  EXPECT_TRUE(input.GetKeyDown(Engine::KeyCode::Space));
  EXPECT_FALSE(input.IsFingerDown(Engine::kKeyFinger));
}

}  // namespace
