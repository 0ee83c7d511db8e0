// The menu's Watch pill and its list of kept runs, through the front end as a player meets them:
// presses hit-tested where the pill and the rows are drawn, keys as a window hears them.
#include "ui/watch_screen.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/game_scene_fixture.h"

namespace {

using Engine::KeyCode;

const std::vector<std::string> kRuns = {"BEST: LEVEL 12, 87 BLOCKS", "LEVEL 14 WON", "LEVEL 13 FAILED"};

class WatchScreenTest : public GameSceneTest {
 protected:
  void TearDown() override {
    host.reset();
    GameSceneTest::TearDown();
  }

  // The menu of a game that kept these runs; `playable` false is a replay's menu, which has no
  // way to play one.
  void StartMenu(const std::vector<std::string>& runs, bool playable = true) {
    host.reset();
    GameSceneOptions options;
    options.watchable = runs;
    if (playable) options.watch = [this](std::size_t row) { watched.push_back(row); };
    StartAndBuildTower(options);
    SkipTutorial();
    host = std::make_unique<Engine::FrontEnd>(*scene);
    host->SetScreen({450.0f, 800.0f, 450, 800});
    Frames(*host, 1);
  }

  bool TapOn(std::string_view control) { return Tap(*host, CentreOf(*host, control)); }

  void Key(KeyCode key) {
    host->KeyDown(key);
    Frames(*host, 1);
    host->KeyUp(key);
    Frames(*host, 1);
  }

  bool ListOpen() const { return FindObject("Watch Panel")->ActiveInHierarchy(); }

  // The rows the open list shows, top to bottom, by their text.
  std::vector<std::string> ShownRows() const {
    std::vector<std::string> rows;
    for (std::size_t i = 1; const Engine::GameObject* row = FindObject("Watch Row " + std::to_string(i)); ++i) {
      if (!row->ActiveInHierarchy()) continue;
      rows.push_back(row->GetComponentsInChildren<Engine::UI::Label>().front()->Text());
    }
    return rows;
  }

  std::string Focused() const {
    Engine::GameObject* focused = FindComponent<Engine::UI::FocusNavigator>()->Focused();
    return focused ? focused->Name() : "";
  }

  int Clicks() const { return Plays(Clips().buttonClip); }

  std::unique_ptr<Engine::FrontEnd> host;
  std::vector<std::size_t> watched;
};

TEST_F(WatchScreenTest, ThePillOpensTheRunsInOrderAndARowClosesThemAndPlaysItsRunFromTheMenu) {
  struct Case {
    const char* what;
    bool playable;
    std::vector<std::size_t> watched;
  };
  for (const Case& c : {Case{"the game's menu", true, {1}}, Case{"a replay's menu, which plays none", false, {}}}) {
    SCOPED_TRACE(c.what);
    StartMenu(kRuns, c.playable);
    watched.clear();
    EXPECT_FALSE(ListOpen());
    EXPECT_TRUE(TapOn("Watch Button")) << "the press went past the pill";
    ASSERT_TRUE(ListOpen());
    EXPECT_EQ(ShownRows(), kRuns);
    EXPECT_EQ(State().gameStatus, GameStatus::Menu);

    const int clicks = Clicks();
    EXPECT_TRUE(TapOn("Watch Row 2"));
    EXPECT_EQ(watched, c.watched);
    EXPECT_FALSE(ListOpen());
    EXPECT_EQ(Clicks(), clicks + 1);
    Frames(*host, 60);
    EXPECT_EQ(State().gameStatus, GameStatus::Menu) << "the row's press started play";
  }
}

TEST_F(WatchScreenTest, ThePlayersBestLeadsTheListInAColourOfItsOwn) {
  StartMenu(kRuns);
  TapOn("Watch Button");
  const auto fill = [this](int row) {
    return FindComponentOn<Engine::UI::Image>("Watch Row " + std::to_string(row))->color;
  };
  EXPECT_NE(fill(1), fill(2));
  EXPECT_EQ(fill(2), fill(3));
  // Without a best among them every row is plain.
  StartMenu({"LEVEL 14 WON", "LEVEL 13 FAILED"});
  TapOn("Watch Button");
  EXPECT_EQ(fill(1), fill(2));
}

TEST_F(WatchScreenTest, TheCrossEscAndBackCloseTheListAndNothingElse) {
  struct Case {
    const char* what;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"the cross", [this] { EXPECT_TRUE(TapOn("Watch Close")); }},
      {"Esc", [this] { Key(KeyCode::Escape); }},
      {"Back", [this] { Key(KeyCode::Back); }},
  };
  StartMenu(kRuns);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TapOn("Watch Button");
    ASSERT_TRUE(ListOpen());
    c.close();
    EXPECT_FALSE(ListOpen());
    EXPECT_FALSE(FindObject("Settings Panel")->ActiveInHierarchy());
    EXPECT_EQ(State().gameStatus, GameStatus::Menu);
  }
  EXPECT_TRUE(watched.empty());
  // Closed, the menu plays on as before: a tap on it starts play.
  TapOn("Start Button");
  EXPECT_EQ(State().gameStatus, GameStatus::Ride);
}

TEST_F(WatchScreenTest, TheKeysAloneReachThePillOpenTheListAndChooseARun) {
  StartMenu(kRuns);
  Key(KeyCode::Up);  // the first key shows where the focus starts
  ASSERT_EQ(Focused(), "Start Button");
  Key(KeyCode::Up);
  ASSERT_EQ(Focused(), "Watch Button");
  Key(KeyCode::Enter);
  ASSERT_TRUE(ListOpen());
  EXPECT_EQ(Focused(), "Watch Row 1");
  Key(KeyCode::Down);
  Key(KeyCode::Down);
  ASSERT_EQ(Focused(), "Watch Row 3");
  Key(KeyCode::Enter);
  EXPECT_EQ(watched, (std::vector<std::size_t>{2}));
  EXPECT_FALSE(ListOpen());
  EXPECT_EQ(State().gameStatus, GameStatus::Menu);
}

TEST_F(WatchScreenTest, WithNoRunsKeptTheMenuHasNoPillAndATapWhereItWouldBeStartsPlay) {
  StartMenu(kRuns);
  const Engine::UI::Vector2 pill = CentreOf(*host, "Watch Button");
  StartMenu({});
  EXPECT_EQ(FindObject("Watch Button"), nullptr);
  EXPECT_EQ(FindObject("Watch Panel"), nullptr);
  EXPECT_TRUE(Tap(*host, pill));
  EXPECT_EQ(State().gameStatus, GameStatus::Ride);
}

}  // namespace
