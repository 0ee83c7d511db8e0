// The sounds of play and of the result windows in the real scene, as a player's presses make
// them: the break that climbs along a hold, the charge, the coins picked up, the count-up's ticks
// and the flying coins landing, the quiet bounce behind the menu and the lose window's cue.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/front_end.h"
#include "engine/haptics.h"
#include "engine/ui/label.h"
#include "game/money_collection_trigger.h"
#include "game_scene_fixture.h"
#include "presentation/settings_screen.h"
#include "ui/reward.h"

namespace {

class GameSoundsTest : public GameSceneTest {
 protected:
  // A tower in play on the level, the tutorial out of the way.
  void StartPlaying(int level) {
    store.SetInt(StaticManager::kLevelKey, level);
    StartAndBuildTower();
    SkipTutorial();
    State().gameStatus = GameStatus::Ride;
  }

  // Coins of the tower still to pick up.
  std::size_t Coins() const {
    std::size_t coins = 0;
    for (const auto& object : scene->Objects()) {
      if (!object->IsAlive() || object->IsDestroyQueued() || !object->ActiveSelf()) continue;
      coins += object->GetComponent<Vantor::Level::MoneyCollectionTrigger>() != nullptr ? 1 : 0;
    }
    return coins;
  }

  // Steps until the next break sound and gives its pitch; one break at a time.
  float NextBreakPitch() {
    const std::string& name = Clips().destroyBlockClip->Name();
    const int before = audio.PlayCount(name);
    EXPECT_GT(StepUntil([&] { return audio.PlayCount(name) > before; }, 240), 0) << "no break";
    EXPECT_EQ(audio.PlayCount(name), before + 1) << "two breaks in one frame";
    return audio.LastPitch(name);
  }
};

TEST_F(GameSoundsTest, TheBreakClimbsAStepABlockAlongAHoldToItsTopAndStartsLowAgainAtTheNextPress) {
  StartPlaying(0);
  ASSERT_TRUE(StepUntilLanding());
  ArrangeColours(9);
  PressFinger();
  std::vector<float> hold;
  for (int i = 0; i < 7; ++i) hold.push_back(NextBreakPitch());
  LiftFinger();
  // The character bounces off and its landing recolours the tower: the next press breaks afresh.
  ASSERT_TRUE(StepUntilLanding());
  ArrangeColours(2);
  ASSERT_GT(StepUntil([] { return CurrentCharacter()->IsInputArmed(); }, 240), 0);
  PressFinger();
  const float nextFirst = NextBreakPitch();
  const float nextSecond = NextBreakPitch();

  EXPECT_FLOAT_EQ(hold[0], 1.0f) << "the first break of a press plays the clip as it is";
  for (std::size_t i = 1; i < 6; ++i) EXPECT_GT(hold[i], hold[i - 1]) << "break " << i + 1;
  EXPECT_NEAR(hold[5], 2.0f, 1e-5f) << "the climb tops out an octave up";
  EXPECT_FLOAT_EQ(hold[6], hold[5]) << "and stays there";
  EXPECT_FLOAT_EQ(nextFirst, 1.0f) << "the next press starts low again";
  EXPECT_FLOAT_EQ(nextSecond, hold[1]);
}

TEST_F(GameSoundsTest, TheChargeSoundsOnceAsTheGaugeFillsAndTheCoinsOfTheTowerEachAsTheyArePickedUp) {
  StartPlaying(1);
  const std::size_t coins = Coins();
  ASSERT_GT(coins, 0u);
  ArrangeColours(BlockCount());
  PressFinger();
  ASSERT_GT(StepUntil(
                [&] {
                  EXPECT_EQ(Plays(Clips().chargeClip), PlayerController::IsCharge ? 1 : 0) << "out of step";
                  return PlayerController::IsCharge;
                },
                120 * 5),
            0);
  ASSERT_GT(StepUntil([] { return GameController::IsWin; }, 120 * 10), 0);
  EXPECT_GE(Plays(Clips().chargeClip), 1);
  ASSERT_EQ(Coins(), 0u) << "the hold did not pick up every coin";
  EXPECT_EQ(Plays(Clips().coinClip), static_cast<int>(coins));
}

TEST_F(GameSoundsTest, TheCountUpTicksAFewTimesTheLastWithTheSumAndEveryFlyingCoinLandsWithASound) {
  SettingsScreen::IsActiveVibro = true;
  StartAndBuildTower();
  State().gameStatus = GameStatus::Ride;
  StaticManager::moneyCollectedOnLevel = 500;
  Screens().ShowWinScreen();
  const Engine::UI::Label& reward = *FindObject("Reward")->GetComponent<Engine::UI::Label>();
  ASSERT_GT(StepUntil([&] { return reward.Text() != "0"; }, 240), 0);
  EXPECT_LT(Plays(Clips().countTickClip), Vantor::UI::CountUpTicks::kTicks);
  ASSERT_GT(StepUntil([&] { return reward.Text() == "500"; }, 60), 0);
  EXPECT_EQ(Plays(Clips().countTickClip), Vantor::UI::CountUpTicks::kTicks) << "the last tick comes with the sum";
  // The burst of coins flies and lands; the count is over.
  StepFrames(120 * 3);
  EXPECT_EQ(Plays(Clips().countTickClip), Vantor::UI::CountUpTicks::kTicks);
  const int landed = haptics.PulseCount(Engine::HapticType::MediumImpact);
  ASSERT_GE(landed, 3) << "no burst of coins";
  EXPECT_EQ(Plays(Clips().coinArrivalClip), landed);
}

// The count's ticks for sums of any size, the count shown frame by frame in even steps or in
// one jump.
TEST_F(GameSoundsTest, ACountUpTicksAtMostSixTimesForAnySumAndOnceForAJumpToIt) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    int from;
    int to;
    int frames;  // the count shown in this many even steps
    int ticks;
  };
  const Case cases[] = {{0, 500, 36, 6}, {0, 500, 1, 1},  {0, 3, 36, 3},   {120, 620, 36, 6},
                        {0, 0, 36, 0},   {500, 0, 36, 0}, {0, kMax, 36, 6}};
  StartAndBuildTower();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " in " << c.frames);
    const int before = Plays(Clips().countTickClip);
    Vantor::UI::CountUpTicks ticks(c.from, c.to);
    for (int frame = 1; frame <= c.frames; ++frame) {
      const double shown = c.from + (static_cast<double>(c.to) - c.from) * frame / c.frames;
      ticks.Show(static_cast<int>(shown));
    }
    EXPECT_EQ(Plays(Clips().countTickClip) - before, c.ticks);
  }
}

// A screen of the headless run's size, and the point a finger lands on without one given: the
// menu's start control, away from every control in play.
constexpr Engine::FrontEnd::Screen kScreen{720, 1280, 720, 1280};
constexpr Engine::UI::Vector2 kFinger{360.0f, 896.0f};

TEST_F(GameSoundsTest, BehindTheMenuTheCharacterBouncesSilentlyAndInPlayEveryLandingSounds) {
  store.SetInt(StaticManager::kLevelKey, 1);
  StartAndBuildTower();
  Engine::FrontEnd host(*scene, [](int, int) {});
  host.SetScreen(kScreen);
  const int jumps = Plays(Clips().jumpClip);
  for (int bounce = 0; bounce < 6; ++bounce) ASSERT_TRUE(StepUntilLanding()) << "no bounce on the menu";
  EXPECT_EQ(State().gameStatus, GameStatus::Menu);
  EXPECT_EQ(Plays(Clips().jumpClip), jumps) << "a bounce behind the menu sounded";

  ASSERT_TRUE(Tap(host, kFinger)) << "the start control was not under the finger";
  ASSERT_EQ(State().gameStatus, GameStatus::Ride);
  const int playLandings = GameController::Landings;
  for (int landing = 0; landing < 4; ++landing) ASSERT_TRUE(StepUntilLanding()) << "no bounce in play";
  EXPECT_EQ(Plays(Clips().jumpClip) - jumps, GameController::Landings - playLandings);
  EXPECT_GE(GameController::Landings - playLandings, 4);
}

TEST_F(GameSoundsTest, ALossSoundsTheDeathAndThenTheLoseWindowsOwnCueOnceAsItsSkullComesUp) {
  store.SetInt(StaticManager::kLevelKey, 1);
  StartAndBuildTower();
  Engine::FrontEnd host(*scene, [](int, int) {});
  host.SetScreen(kScreen);
  ASSERT_TRUE(Tap(host, kFinger));
  ASSERT_TRUE(StepUntilLanding());
  ASSERT_GT(StepUntil([] { return CurrentCharacter()->IsInputArmed(); }, 240), 0);
  // No block of the character's colour on top: a press drives it into another colour.
  ArrangeColours(0);
  host.FingerDown(0, kFinger.x, kFinger.y);
  host.Frame(kFrameTime);
  const int died = StepUntil([&] { return Plays(Clips().destroyPlayerClip) > 0; }, 240);
  ASSERT_GT(died, 0) << "the press did not kill the character";
  host.FingerUp(0, kFinger.x, kFinger.y);
  host.Frame(kFrameTime);
  EXPECT_EQ(Plays(Clips().loseClip), 0) << "the cue came with the death";
  const int cued = StepUntil([&] { return Plays(Clips().loseClip) > 0; }, 120 * 3);
  ASSERT_GT(cued, 0) << "the lose window stayed silent";
  // The window comes after half a second, fades in for 0.3 s and its skull comes up a second
  // later: the death's buzz is long over.
  EXPECT_NEAR(cued * kFrameTime, 1.8f, 0.05f);
  StepFrames(120 * 3);
  EXPECT_EQ(Plays(Clips().loseClip), 1);
}

}  // namespace
