// The keys' focus through the real scene's menu and settings panel: where each arrow goes from
// each control, and the ring the interface draws around the one focused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/ui/drawn_placement.h"
#include "engine/ui/focus_hint.h"
#include "engine/ui/focus_navigator.h"
#include "game/game_scene_fixture.h"
#include "platform/gl/interface_batch.h"

namespace {

using Engine::KeyCode;

// Controls are known by their object names. A move whose `from` and `to` are the same says that
// the key has nowhere to go from there and the focus must stay.
struct Move {
  std::string from;
  KeyCode key;
  std::string to;
};

class FocusRingTest : public GameSceneTest {
 protected:
  // The front end is built on *scene, so the scene has to exist before it; the screen is set
  // before any frame is run.
  void SetUp() override {
    StartAndBuildTower();
    SkipTutorial();
    host = std::make_unique<Engine::FrontEnd>(*scene);
    host->SetScreen({450.0f, 800.0f, 450, 800});
  }

  // The front end refers to the scene, so it is released before the base fixture's teardown runs.
  void TearDown() override {
    host.reset();
    GameSceneTest::TearDown();
  }

  // Press and release each get a frame of their own, so the scene sees the key go down before it
  // comes up. One call therefore advances the scene by two frames.
  void Key(KeyCode key) {
    scene->GetInput().QueueKeyDown(key);
    host->Frame(kFrameTime);
    scene->GetInput().QueueKeyUp(key);
    host->Frame(kFrameTime);
  }

  // Looked up on every call rather than kept, so it still finds the right navigator after a test
  // has built a second scene.
  Engine::UI::FocusNavigator& Focus() const { return *FindComponent<Engine::UI::FocusNavigator>(); }
  // An empty name stands for no focus at all, which is what the tests expect during play.
  std::string Focused() const {
    Engine::GameObject* focused = Focus().Focused();
    return focused ? focused->Name() : "";
  }
  Engine::GameObject& Ring() const { return *FindObject("Focus Ring"); }
  Engine::UI::Rect Drawn(const Engine::GameObject& object) const {
    return Engine::UI::PlacementOf(object, host->Interface()->Canvas().RootRect()).Drawn();
  }

  // Walks the moves in order, each from where the last left the focus, and checks the ring is
  // drawn around each control it reaches.
  void Walk(const std::vector<Move>& moves) {
    for (const Move& move : moves) {
      // Each move has to start where the last one ended. A mismatch returns from Walk, since the
      // moves after it would only fail for the same reason; the test that called it still goes on.
      ASSERT_EQ(Focused(), move.from);
      Key(move.key);
      EXPECT_EQ(Focused(), move.to) << "from " << move.from << ", key " << static_cast<int>(move.key);
      ExpectRingAroundFocus();
    }
  }

  // The ring's object stands out from the focused control (or what it rings) by the margin, and
  // the last shapes the interface draws are the ring's, there.
  void ExpectRingAroundFocus() const {
    ASSERT_TRUE(Ring().ActiveInHierarchy());
    Engine::GameObject* focused = Focus().Focused();
    ASSERT_NE(focused, nullptr);
    const auto* hint = focused->GetComponent<Engine::UI::FocusHint>();
    // A control may hand its ring to another object through its hint; the ring is then measured
    // against that object instead.
    const Engine::UI::Rect control = Drawn(hint && hint->ringAround ? *hint->ringAround : *focused);
    const Engine::UI::Rect ring = Drawn(Ring());
    const float margin = Focus().ringMargin;
    EXPECT_NEAR(ring.x, control.x - margin, 0.01f);
    EXPECT_NEAR(ring.y, control.y - margin, 0.01f);
    // The margin is added on both sides while the corner moves out by one margin, so ring and
    // control share a centre. The checks on the drawn shape below rely on that.
    EXPECT_NEAR(ring.width, control.width + 2.0f * margin, 0.01f);
    EXPECT_NEAR(ring.height, control.height + 2.0f * margin, 0.01f);

    Gl::InterfaceBatch batch;
    // Built without a font, so labels add no quads and the list holds pictures only.
    batch.Build(*FindObject("Canvas"), host->Interface()->Canvas(), nullptr);
    // The ring is expected to end the list with two shapes, the outer one second from last. This
    // check also keeps the unsigned `size() - 2` from wrapping round.
    ASSERT_GE(batch.Shapes().size(), 2u);
    const Gl::PlacedShape& outer = batch.Shapes()[batch.Shapes().size() - 2];
    // A thickness above zero marks an outline rather than a filled shape.
    EXPECT_GT(outer.thickness, 0.0f);
    EXPECT_NEAR(outer.center.x, control.Center().x, 0.01f);
    EXPECT_NEAR(outer.center.y, control.Center().y, 0.01f);
    EXPECT_NEAR(outer.halfSize.x, ring.width * 0.5f, 0.01f);
    EXPECT_NEAR(outer.halfSize.y, ring.height * 0.5f, 0.01f);
  }

  std::unique_ptr<Engine::FrontEnd> host;
};

TEST_F(FocusRingTest, TheArrowsGoToTheNearestControlThatWayOnTheMenu) {
  // Until a key is pressed the ring stays hidden, although the menu already has a place for the
  // focus to start.
  EXPECT_FALSE(Ring().ActiveInHierarchy());
  Key(KeyCode::Down);  // the first key shows the ring where the focus starts
  ExpectRingAroundFocus();
  // The walk begins at the start button because the first Down only brought up the ring and did
  // not move the focus. The cards then run 1, 2, 3 from left to right, with no wrapping at either
  // end.
  Walk({
      {"Start Button", KeyCode::Up, "Start Button"},
      {"Start Button", KeyCode::Down, "Upgrade 2"},
      {"Upgrade 2", KeyCode::Down, "Upgrade 2"},
      {"Upgrade 2", KeyCode::Left, "Upgrade 1"},
      {"Upgrade 1", KeyCode::Left, "Upgrade 1"},
      {"Upgrade 1", KeyCode::Right, "Upgrade 2"},
      {"Upgrade 2", KeyCode::Right, "Upgrade 3"},
      {"Upgrade 3", KeyCode::Right, "Upgrade 3"},
      {"Upgrade 3", KeyCode::Up, "Start Button"},
  });
}

TEST_F(FocusRingTest, TheArrowsGoUpToTheWatchPillAndThroughItsListOfRunsAndNeverUnderIt) {
  // SetUp has already built a scene and a front end on it. The front end goes first, so that it
  // never outlives the scene that the next call replaces.
  host.reset();
  GameSceneOptions options;
  // Three entries give the three rows walked below.
  options.watchable = {"BEST: LEVEL 12, 87 BLOCKS", "LEVEL 14 WON", "LEVEL 13 FAILED"};
  StartAndBuildTower(options);
  SkipTutorial();
  host = std::make_unique<Engine::FrontEnd>(*scene);
  host->SetScreen({450.0f, 800.0f, 450, 800});
  // As on the plain menu, the first key only shows the ring, so even an Up leaves the focus on the
  // start button.
  Key(KeyCode::Up);
  Walk({
      {"Start Button", KeyCode::Up, "Watch Button"},
      {"Watch Button", KeyCode::Up, "Watch Button"},
      {"Watch Button", KeyCode::Down, "Start Button"},
      {"Start Button", KeyCode::Up, "Watch Button"},
  });
  // Enter presses the focused watch button, which opens the panel and moves the focus into it.
  Key(KeyCode::Enter);
  ASSERT_TRUE(FindObject("Watch Panel")->ActiveInHierarchy());
  ASSERT_EQ(Focused(), "Watch Row 1");
  ExpectRingAroundFocus();
  // Down from the last row and Left from it both stay put: the menu's controls under the open
  // panel must not be reached.
  Walk({
      {"Watch Row 1", KeyCode::Down, "Watch Row 2"},
      {"Watch Row 2", KeyCode::Down, "Watch Row 3"},
      {"Watch Row 3", KeyCode::Down, "Watch Row 3"},
      {"Watch Row 3", KeyCode::Left, "Watch Row 3"},
      {"Watch Row 3", KeyCode::Up, "Watch Row 2"},
      {"Watch Row 2", KeyCode::Up, "Watch Row 1"},
      {"Watch Row 1", KeyCode::Up, "Watch Close"},
      {"Watch Close", KeyCode::Right, "Watch Close"},
      {"Watch Close", KeyCode::Down, "Watch Row 1"},
  });
}

TEST_F(FocusRingTest, TheArrowsGoThroughEveryRowOfTheSettingsPanelAndNeverUnderIt) {
  // Escape is pressed after a tap has started the run, so the panel opens over play and the focus
  // starts on its resume button.
  Tap(*host, CentreOf(*host, "Start Button"));
  Key(KeyCode::Escape);
  ASSERT_TRUE(FindObject("Settings Panel")->ActiveInHierarchy());
  ASSERT_EQ(Focused(), "Resume Button");
  ExpectRingAroundFocus();
  // The walk climbs from the bottom of the panel to its close button and then turns back. Down at
  // the bottom and Up at the top both hold, so the focus neither wraps nor leaves the panel.
  Walk({
      {"Resume Button", KeyCode::Down, "Resume Button"},
      {"Resume Button", KeyCode::Up, "Privacy Button"},
      {"Privacy Button", KeyCode::Up, "Shapes Choice"},
      {"Shapes Choice", KeyCode::Up, "Motion Choice"},
      {"Motion Choice", KeyCode::Up, "Colours Choice"},
      {"Colours Choice", KeyCode::Up, "Vibration Switch"},
      {"Vibration Switch", KeyCode::Left, "Vibration Switch"},
      {"Vibration Switch", KeyCode::Up, "Sound Switch"},
      {"Sound Switch", KeyCode::Up, "Close Button"},
      {"Close Button", KeyCode::Up, "Close Button"},
      {"Close Button", KeyCode::Right, "Close Button"},
      {"Close Button", KeyCode::Down, "Sound Switch"},
      {"Sound Switch", KeyCode::Down, "Vibration Switch"},
  });
}

TEST_F(FocusRingTest, AScreenPressHidesTheRingAndTheKeysStartOverWhereTheScreenStarts) {
  Key(KeyCode::Down);
  // The first Down shows the ring on the start button; only this second one moves it to a card.
  Key(KeyCode::Down);
  ASSERT_EQ(Focused(), "Upgrade 2");
  // A press on the screen (a card the coins do not reach): the ring goes, and the focus with it.
  Tap(*host, CentreOf(*host, "Upgrade 1"));
  EXPECT_FALSE(Ring().ActiveInHierarchy());
  // The navigator still names a control while the ring is hidden: the one from which the next key
  // will act.
  EXPECT_EQ(Focused(), "Start Button");
  EXPECT_EQ(State().gameStatus, GameStatus::Menu);
  // Enter then presses the start, as a tap anywhere would.
  Key(KeyCode::Enter);
  EXPECT_EQ(State().gameStatus, GameStatus::Ride);
  // In play nothing is focused, so the keys are the character's finger.
  EXPECT_EQ(Focused(), "");
  Frames(*host, 60);
  // The key has to wait until the character takes input, or the press below would come too early
  // to hold it down.
  ASSERT_TRUE(StepUntil([] { return CurrentCharacter()->IsInputArmed(); }, 240) > 0);
  // Key() would release it again within the same call, so press and release are queued by hand and
  // the hold is checked between them.
  scene->GetInput().QueueKeyDown(KeyCode::Space);
  host->Frame(kFrameTime);
  EXPECT_TRUE(CurrentCharacter()->IsHeldDown());
  EXPECT_FALSE(Ring().ActiveInHierarchy());
  scene->GetInput().QueueKeyUp(KeyCode::Space);
  host->Frame(kFrameTime);
  EXPECT_FALSE(CurrentCharacter()->IsHeldDown());
}

TEST_F(FocusRingTest, EnterOnAnUpgradeCardBuysItAsATapWould) {
  State().playerData->money = 100000;
  // The list counts from zero, so index 1 belongs to the card named "Upgrade 2".
  const int levelBefore = State().playerData->playerUpgradeData[1].upgradeLevel;
  Key(KeyCode::Down);
  Key(KeyCode::Down);
  ASSERT_EQ(Focused(), "Upgrade 2");
  Key(KeyCode::Enter);
  EXPECT_EQ(State().playerData->playerUpgradeData[1].upgradeLevel, levelBefore + 1);
  EXPECT_LT(State().playerData->money, 100000);
  // Buying must not also start the run, and the focus stays on the card so that Enter can buy
  // again.
  EXPECT_EQ(State().gameStatus, GameStatus::Menu);
  EXPECT_EQ(Focused(), "Upgrade 2");
}

}  // namespace
