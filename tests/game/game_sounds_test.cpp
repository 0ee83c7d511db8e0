// The sounds of play and of the win window in the real scene, as a player's presses make them:
// the break that climbs along a hold, the charge, the coins picked up, the count-up's ticks and
// the flying coins landing.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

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

}  // namespace
