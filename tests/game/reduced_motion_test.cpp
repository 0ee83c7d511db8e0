// Reduced motion in the real scene: chosen through the settings panel as a player taps it, or
// asked for by the system until the player chooses; with it, the win window throws no confetti
// and its coins fly in half the time (the view's jolt is in the character's tests).

#include <gtest/gtest.h>

#include <string>

#include "engine/memory_store.h"
#include "engine/particle_system.h"
#include "engine/ui/label.h"
#include "game_scene_fixture.h"
#include "presentation/settings_screen.h"

namespace {

using Screen = Engine::FrontEnd::Screen;

class ReducedMotionTest : public GameSceneTest {
 protected:
  std::string MotionShown() const {
    return FindObject("Motion Choice")->GetComponentsInChildren<Engine::UI::Label>(true).front()->Text();
  }
  // On a scene on this store: frames from the win window's opening to its first coin's landing,
  // and whether confetti flew.
  std::pair<int, bool> PlayTheWinWindow(Engine::KeyValueStore& on) {
    StartSceneOn(on);
    StepFrames(kFramesToFirstTower);
    State().gameStatus = GameStatus::Ride;
    StaticManager::moneyCollectedOnLevel = 500;
    const int landedBefore = Plays(Clips().coinArrivalClip);
    Screens().ShowWinScreen();
    bool confetti = false;
    const int firstLanding = StepUntil(
        [&] {
          for (const auto* system : FindObject("Confetti")->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
            confetti = confetti || system->HasParticles();
          }
          return Plays(Clips().coinArrivalClip) > landedBefore;
        },
        120 * 6);
    return {firstLanding, confetti};
  }
};

TEST_F(ReducedMotionTest, TheMotionChoiceFlipsAndIsKeptAndTheNextStartKeepsIt) {
  StartAndBuildTower();
  SkipTutorial();
  const Screen screen{450.0f, 800.0f, 900, 1600};
  Engine::FrontEnd host(*scene, [](int, int) {});
  host.SetScreen(screen);
  Tap(host, {screen.width * 0.5f, screen.height * 0.7f});
  Frames(host, 240);  // the HUD fades in
  ASSERT_TRUE(Tap(host, CentreOf(host, "Settings Button")));
  EXPECT_EQ(MotionShown(), "FULL");
  ASSERT_TRUE(Tap(host, CentreOf(host, "Motion Choice")));
  EXPECT_EQ(MotionShown(), "REDUCED");
  EXPECT_TRUE(SettingsScreen::ReducedMotion);
  EXPECT_EQ(store.GetInt(SettingsScreen::kMotionKey, -1), 0);
  StartAndBuildTower();
  EXPECT_TRUE(SettingsScreen::ReducedMotion) << "the choice is kept";
}

TEST_F(ReducedMotionTest, TheSystemsWishHoldsUntilThePlayerChooses) {
  struct Case {
    const char* what;
    bool systemWish;
    void (*store)(Engine::KeyValueStore&);
    bool reduced;
    bool stored;  // the wish alone is never stored
  };
  const Case cases[] = {
      {"nothing chosen, nothing wished", false, [](Engine::KeyValueStore&) {}, false, false},
      {"nothing chosen, reduced wished", true, [](Engine::KeyValueStore&) {}, true, false},
      {"full chosen, reduced wished", true, [](Engine::KeyValueStore& s) { s.SetInt("Motion", 1); }, false, true},
      {"reduced chosen", false, [](Engine::KeyValueStore& s) { s.SetInt("Motion", 0); }, true, true},
      {"a value of neither, reduced wished", true, [](Engine::KeyValueStore& s) { s.SetInt("Motion", 7); }, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::MemoryStore stored;
    c.store(stored);
    GameSceneOptions options;
    options.reducedMotionUnlessSet = c.systemWish;
    StartSceneOn(stored, options);
    EXPECT_EQ(SettingsScreen::ReducedMotion, c.reduced);
    EXPECT_EQ(stored.HasKey("Motion"), c.stored);
    EndScene();
  }
}

TEST_F(ReducedMotionTest, TheWinWindowThrowsNoConfettiAndItsCoinsLandSooner) {
  Engine::MemoryStore full;
  const auto [fullLanding, fullConfetti] = PlayTheWinWindow(full);
  ASSERT_GT(fullLanding, 0);
  EXPECT_TRUE(fullConfetti);
  Engine::MemoryStore reduced;
  reduced.SetInt(SettingsScreen::kMotionKey, 0);
  const auto [reducedLanding, reducedConfetti] = PlayTheWinWindow(reduced);
  ASSERT_TRUE(SettingsScreen::ReducedMotion);
  ASSERT_GT(reducedLanding, 0);
  EXPECT_FALSE(reducedConfetti);
  EXPECT_LT(reducedLanding, fullLanding);
}

}  // namespace
