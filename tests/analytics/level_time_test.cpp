// The level's time as the game reports it, in the real scene: a level played from the start button
// to its result window, which the player leaves showing for a while before the claim.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "analytics/analytics_sdks.h"
#include "analytics/event_log.h"
#include "analytics/level_length_timer.h"
#include "analytics/local_publisher_sdk.h"
#include "analytics/player_stats.h"
#include "engine/ui/button.h"
#include "game/game_scene_fixture.h"
#include "game/game_status.h"
#include "recording_sdks.h"

namespace {

using Vantor::Scripts::Statlane::LevelLengthTimer;

class LevelTimeTest : public GameSceneTest {
 protected:
  Engine::UI::Button& Button(std::string_view window, std::string_view name) const {
    for (Engine::UI::Button* button : FindObject(window)->GetComponentsInChildren<Engine::UI::Button>(true)) {
      if (button->GetGameObject().Name() == name) return *button;
    }
    throw std::runtime_error("no button " + std::string(name));
  }
  bool WaitForClaim(std::string_view window) {
    Engine::UI::Button& claim = Button(window, "Claim Button");
    return StepUntil([&] { return claim.interactable && claim.GetTransform().LocalScale().x >= 0.999f; }, 120 * 8) > 0;
  }
  // The time of the last report line that starts so, in whole seconds.
  std::optional<int> ReportedTime(const std::string& report) const {
    constexpr std::string_view kTime = " time: ";
    std::optional<int> seconds;
    for (const std::string& line : log.Messages()) {
      const std::size_t at = line.find(kTime);
      if (line.rfind(report, 0) != 0 || at == std::string::npos) continue;
      const std::size_t digits = at + kTime.size();
      const std::size_t end = line.find_first_not_of("0123456789", digits);
      if (end > digits && end != std::string::npos && line[end] == ' ') {
        seconds = std::stoi(line.substr(digits, end - digits));
      }
    }
    return seconds;
  }

  // What `huedrop --stats` reads: the publisher's reports with the level's time of each.
  Analytics::MemoryEventLog events;
  Analytics::LocalPublisherSdk publisher{events, [] { return LevelLengthTimer::Value; }};
  AnalyticsTest::FakeFacebook facebook;
  Analytics::Sdks::Installation sdks{{.publisher = &publisher, .facebook = &facebook}};
};

TEST_F(LevelTimeTest, AResultsTimeIsItsPlayWhateverTimeItsWindowShowsBeforeTheClaim) {
  struct Case {
    const char* what;
    bool win;
    int secondsOnTheWindow;
  };
  const Case cases[] = {{"a win claimed at once", true, 0},
                        {"a win claimed after a minute", true, 60},
                        {"a loss played again after a minute", false, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAndBuildTower({}, 3);
    SkipTutorial();
    Button("Menu", "Start Button").Click();
    const char* window = c.win ? "Win Window" : "Lose Window";
    // A few seconds of bouncing, then a hold through the whole tower, or a tap onto another colour.
    StepFrames(3 * 120);
    ArrangeColours(c.win ? BlockCount() : 0);
    PressFinger();
    if (!c.win) {
      StepFrames(3);
      LiftFinger();
    }
    // Play ends where the result window is called up (it fades in after a moment).
    const int played = StepUntil([] { return State().gameStatus != GameStatus::Ride; }, 120 * 20);
    ASSERT_GT(played, 0);
    const double playSeconds = 3.0 + (played + (c.win ? 0 : 3)) * static_cast<double>(kFrameTime);
    if (c.win) LiftFinger();
    ASSERT_TRUE(WaitForClaim(window));
    StepFrames(c.secondsOnTheWindow * 120);
    Button(window, "Claim Button").Click();
    StepFrames(2);

    const std::optional<int> reported = ReportedTime(c.win ? "Analytics - LevelWin:" : "Analytics - LevelFailed:");
    ASSERT_TRUE(reported.has_value());
    // Whole seconds of play, counted up to the window.
    EXPECT_LE(*reported, playSeconds);
    EXPECT_GT(*reported, playSeconds - 1.0);
    const std::optional<float> median = Analytics::ComputePlayerStats(events.Events(), store).MedianResultSeconds();
    ASSERT_TRUE(median.has_value());
    EXPECT_EQ(*median, static_cast<float>(*reported));
    EndScene();
    events = Analytics::MemoryEventLog{};
  }
}

}  // namespace
