// Cost of one headless frame of play at a level size: the character bouncing on its tower, with
// a recolouring of the whole tower at every landing (about one frame in 78).
#include <benchmark/benchmark.h>

#include "engine/audio_output.h"
#include "engine/haptics.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "game/game_controller.h"
#include "game/player_controller.h"
#include "scene/game_scene.h"

namespace {

constexpr float kFrameTime = 1.0f / 120.0f;

void BouncingFrame(benchmark::State& state) {
  Engine::Log::Configure(Engine::LogOptions{false, Engine::LogLevel::Error, std::nullopt});
  Engine::Random::InitState(11);
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  Engine::Scene scene(Engine::SceneServices{store, haptics, audio});
  BuildGameScene(scene, GameSceneOptions{true, static_cast<int>(state.range(0)), {}, {}});
  while (!GameController::Instance->CurrPlayerController) scene.Frame(kFrameTime);

  int landings = 0;
  const auto* character = GameController::Instance->CurrPlayerController.Get();
  bool wasPaused = false;
  for (auto _ : state) {
    scene.Frame(kFrameTime);
    const bool paused = character->IsPausedAfterLanding();
    landings += paused && !wasPaused ? 1 : 0;
    wasPaused = paused;
  }
  state.counters["landings"] = landings;
  state.counters["frames_per_landing"] = landings > 0 ? static_cast<double>(state.iterations()) / landings : 0.0;
}

BENCHMARK(BouncingFrame)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(2400);

}  // namespace
