// Cost of one headless frame of play at a level size: the character bouncing on its tower, with
// a recolouring of the whole tower at every landing (about one frame in 78).
#include <benchmark/benchmark.h>

#include "bench_scene.h"
#include "engine/scene.h"
#include "game/game_controller.h"
#include "game/player_controller.h"

namespace {

constexpr float kFrameTime = 1.0f / 120.0f;

void BouncingFrame(benchmark::State& state) {
  BenchScene game(static_cast<int>(state.range(0)), 11);
  Engine::Scene& scene = game.Get();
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
