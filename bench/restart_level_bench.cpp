// Cost of tearing the tower down and building the tower of a level, per level size, and of the
// build alone.
#include <benchmark/benchmark.h>

#include "bench_scene.h"
#include "engine/scene.h"
#include "game/block.h"
#include "game/generate_manager.h"
#include "game/static_manager.h"
#include "game/tower_size.h"

namespace {

void RestartLevel(benchmark::State& state) {
  BenchScene game(static_cast<int>(state.range(0)), 7);
  Engine::Scene& scene = game.Get();
  scene.Frame(1.0f / 120.0f);  // Start callbacks
  GenerateManager& generator = *GenerateManager::Instance;
  const int blocks = TowerBlockCount(StaticManager::levelID);

  // Between two rebuilds the game always runs at least one frame, which also steps physics.
  for (auto _ : state) {
    generator.RestartLevel();
    scene.Frame(1.0f / 120.0f);
  }
  state.counters["blocks"] = blocks;
  state.counters["per_block"] = benchmark::Counter(
      static_cast<double>(blocks), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["scene_objects"] = static_cast<double>(scene.ObjectCount());
}

BENCHMARK(RestartLevel)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The build alone, as after a win, where the character has broken the whole tower already: the
// previous tower is torn down (and its objects flushed) outside the timing.
void BuildTower(benchmark::State& state) {
  BenchScene game(static_cast<int>(state.range(0)), 7);
  Engine::Scene& scene = game.Get();
  scene.Frame(1.0f / 120.0f);
  GenerateManager& generator = *GenerateManager::Instance;
  for (auto _ : state) {
    state.PauseTiming();
    for (const Engine::Ref<Block>& block : *generator.CurrListBlocks) {
      if (block) Engine::Destroy(&block->GetGameObject());
    }
    scene.Frame(1.0f / 120.0f);
    state.ResumeTiming();
    generator.RestartLevel();
  }
  state.counters["blocks"] = TowerBlockCount(StaticManager::levelID);
}

BENCHMARK(BuildTower)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
