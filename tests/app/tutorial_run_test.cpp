// The first level's tutorial in a headless run driven by a script: the hint freezes the game, a
// scripted touch resumes it, and the level goes on to a result.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/headless_session.h"
#include "engine/audio_output.h"
#include "engine/front_end.h"
#include "engine/haptics.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "platform/headless/headless_driver.h"
#include "presentation/learn.h"
#include "scene/game_scene.h"

namespace {

struct TutorialRunResult {
  std::optional<double> frozeAt;  // unscaled time of the first frozen frame
  std::optional<double> resumedAt;
  bool hintShownWhileFrozen = true;
  int wins = 0;
  int losses = 0;
};

TutorialRunResult Play(const std::vector<ScriptedTouch>& touches, int frames) {
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  Engine::Random::InitState(4);
  Engine::Time::Reset();
  Engine::Scene scene(Engine::SceneServices{store, haptics, audio});
  BuildGameScene(scene, GameSceneOptions{});
  HeadlessSession::Settings settings;
  settings.frames = frames;
  settings.touches = touches;
  settings.levels = 1;
  Engine::FrontEnd host(scene);
  HeadlessSession session(host, std::move(settings));
  TutorialRunResult run;
  while (!session.IsFinished()) {
    session.Step(Headless::kFrameTime);
    const bool frozen = Engine::Time::TimeScale() == 0.0f;
    if (frozen && !run.frozeAt) run.frozeAt = Engine::Time::UnscaledTime();
    if (frozen) run.hintShownWhileFrozen = run.hintShownWhileFrozen && Learn::Instance->HintActive();
    if (!frozen && run.frozeAt && !run.resumedAt) run.resumedAt = Engine::Time::UnscaledTime();
  }
  run.wins = session.Levels().Wins();
  run.losses = session.Levels().Losses();
  Engine::Time::Reset();
  return run;
}

TEST(TutorialRun, TheHintFreezesTheGameUntilAScriptedTouchAndTheLevelGoesOnToAResult) {
  const std::vector<ScriptedTouch> start{{0.31, true, std::nullopt}, {0.32, false, std::nullopt}};
  // Untouched after the start, the character bounces until a landing puts it over its colour.
  const TutorialRunResult untouched = Play(start, 120 * 30);
  ASSERT_TRUE(untouched.frozeAt) << "the hint never came";
  EXPECT_FALSE(untouched.resumedAt);
  EXPECT_TRUE(untouched.hintShownWhileFrozen);

  // The same run with a tap a second into the freeze, then taps until the level ends.
  std::vector<ScriptedTouch> touches = start;
  const double tap = *untouched.frozeAt + 1.0;
  for (double t = tap; t < tap + 60.0; t += 0.4) {
    touches.push_back({t, true, std::nullopt});
    touches.push_back({t + 0.05, false, std::nullopt});
  }
  const TutorialRunResult played = Play(touches, 120 * 90);
  ASSERT_TRUE(played.frozeAt);
  EXPECT_NEAR(*played.frozeAt, *untouched.frozeAt, 1e-6);
  ASSERT_TRUE(played.resumedAt);
  EXPECT_NEAR(*played.resumedAt, tap, 2.0 / 120.0);
  EXPECT_TRUE(played.hintShownWhileFrozen);
  EXPECT_EQ(played.wins + played.losses, 1);
}

}  // namespace
