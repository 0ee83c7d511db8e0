// The first level's tutorial: when it shows its hint and freezes the game, and how a touch ends it.

#include "presentation/learn.h"

#include <gtest/gtest.h>

#include "engine/time.h"
#include "engine/ui/label.h"
#include "game/structure_layer.h"
#include "game_scene_fixture.h"

namespace {

class LearnTest : public GameSceneTest {
 protected:
  // The time scale is global, so a test that ends with the game frozen would leave the next one at
  // scale 0 unless it is put back here.
  ~LearnTest() override { Engine::Time::SetTimeScale(1.0f); }

  // Passing true makes the search include inactive objects: the later-level test reads the label
  // while the tutorial's object is switched off.
  static Engine::UI::Label& Hint() {
    return *Learn::Instance->GetGameObject().GetComponentsInChildren<Engine::UI::Label>(true)[0];
  }
  // The character wears the colour of the run under it (or of another), frame after frame, as if
  // no landing had recoloured it.
  void StepOverOwnColour(int frames, bool own = true) {
    // The material is set again before each frame, which overwrites any recolouring done during
    // the frame before.
    for (int i = 0; i < frames; ++i) {
      const auto& runs = *Controller().CurrStructureLayers;
      // The layer number can equal the number of runs once the last one is passed, so it is
      // clamped: with 5 runs, 5 becomes 4. The list must not be empty.
      const auto& run = runs[static_cast<std::size_t>(std::min<int>(Controller().CurrNumberLayer, runs.size() - 1))];
      CurrentCharacter()->SetMaterial(own ? run->ChangeLayerInBlock : OtherThan(run->ChangeLayerInBlock));
      StepFrames(1);
    }
  }
  // Gives a colour that differs from the cake as long as the two fixture colours differ: the other
  // one if the cake is the character's own, else the own one.
  static std::shared_ptr<LayerCake> OtherThan(const std::shared_ptr<LayerCake>& cake) {
    return OwnColour() == cake ? OtherColour() : OwnColour();
  }
};

TEST_F(LearnTest, OnAnyLaterLevelItIsOffFromTheStartAndNeverPauses) {
  // The level has to be stored before the scene starts, so that start-up already finds a later
  // level.
  store.SetInt(StaticManager::kLevelKey, 1);
  StartAndBuildTower();
  State().gameStatus = GameStatus::Ride;
  StepFrames(2);
  EXPECT_FALSE(Learn::Instance->GetGameObject().ActiveSelf());
  EXPECT_EQ(Learn::Instance->Step(), TypeHint::None);
  EXPECT_FALSE(Hint().Enabled());
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(LearnTest, OnTheMenuNothingHappens) {
  StartAndBuildTower();
  // The status is not set to Ride here, and 120 frames are far more than the hint needs in play.
  StepOverOwnColour(120);
  EXPECT_FALSE(Learn::Instance->HintActive());
  EXPECT_FALSE(Hint().Enabled());
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(LearnTest, HalfASecondOverItsOwnColourTheHintFreezesTheGameUntilTheNextTouch) {
  StartAndBuildTower();
  State().gameStatus = GameStatus::Ride;
  StepOverOwnColour(1);
  EXPECT_TRUE(Learn::Instance->HintActive());
  EXPECT_FALSE(Hint().Enabled());
  StepOverOwnColour(55);
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  StepOverOwnColour(10);
  EXPECT_TRUE(Hint().Enabled());
  EXPECT_EQ(Hint().Text(), Learn::kHintText);
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  StepOverOwnColour(120);
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);  // frozen until a touch
  PressFinger();
  StepOverOwnColour(1);
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(Hint().Enabled());
  EXPECT_EQ(Learn::Instance->Step(), TypeHint::HoldIt);
  LiftFinger();
  StepOverOwnColour(240);  // shown once a run of the application
  EXPECT_FALSE(Hint().Enabled());
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(LearnTest, ATouchInTheHalfSecondDismissesTheHintBeforeItShowsAndNothingFreezes) {
  StartAndBuildTower();
  State().gameStatus = GameStatus::Ride;
  StepOverOwnColour(20);
  PressFinger();
  StepOverOwnColour(1);
  LiftFinger();
  EXPECT_EQ(Learn::Instance->Step(), TypeHint::HoldIt);
  StepOverOwnColour(120);
  EXPECT_FALSE(Hint().Enabled());
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(LearnTest, LeftTheRunBeforeTheHalfSecondTheHintShowsWithoutFreezing) {
  StartAndBuildTower();
  State().gameStatus = GameStatus::Ride;
  StepOverOwnColour(1);
  // One matching frame starts the wait, and it runs on without a match. The freeze also needs the
  // colour to match.
  StepOverOwnColour(70, false);
  EXPECT_TRUE(Hint().Enabled());
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// A new player who ignores the unfrozen hint and taps into another colour dies with the hint up:
// the lose window then shows alone, and the hint never comes back over it.
TEST_F(LearnTest, DyingWithTheHintUpTakesItAwayBeforeTheLoseWindow) {
  StartAndBuildTower();
  Engine::FrontEnd host(*scene, [](int, int) {});
  host.SetScreen({});
  Tap(host, {360.0f, 896.0f});
  ASSERT_EQ(State().gameStatus, GameStatus::Ride);
  StepOverOwnColour(1);
  StepOverOwnColour(70, false);
  ASSERT_TRUE(Hint().Enabled());
  ASSERT_EQ(Engine::Time::TimeScale(), 1.0f);
  Tap(host, {360.0f, 896.0f});
  ASSERT_GT(StepUntil([] { return Screens().loseScreen->Group()->Alpha() >= 1.0f; }, 240), 0);
  EXPECT_EQ(CurrentCharacter(), nullptr);
  EXPECT_FALSE(Hint().Enabled());
  EXPECT_FALSE(FindObject("Hint Panel")->ActiveSelf());
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  Frames(host, 240);
  EXPECT_FALSE(FindObject("Hint Panel")->ActiveSelf());
}

// The half second's wait runs out after the level has ended: the hint stays away.
TEST_F(LearnTest, ALevelEndedInTheHalfSecondShowsNoHint) {
  StartAndBuildTower();
  State().gameStatus = GameStatus::Ride;
  StepOverOwnColour(20);
  Screens().ShowLoseSrceen();
  StepFrames(120);
  EXPECT_FALSE(Hint().Enabled());
  EXPECT_FALSE(FindObject("Hint Panel")->ActiveSelf());
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(LearnTest, PastTheLastRunItWatchesNothing) {
  StartAndBuildTower();
  State().gameStatus = GameStatus::Ride;
  // An index equal to the size lies one past the last run.
  Controller().CurrNumberLayer = static_cast<int>(Controller().CurrStructureLayers->size());
  for (int i = 0; i < 120; ++i) {
    // The colour matches the last run, so a watcher that fell back to that run would show its hint
    // and fail the test.
    CurrentCharacter()->SetMaterial(Controller().CurrStructureLayers->back()->ChangeLayerInBlock);
    Controller().CurrNumberLayer = static_cast<int>(Controller().CurrStructureLayers->size());
    StepFrames(1);
  }
  EXPECT_FALSE(Learn::Instance->HintActive());
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

}  // namespace
