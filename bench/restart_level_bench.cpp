// Cost of tearing the tower down and building the tower of a level, per level size, and of the
// build alone. Each round is paired with a yardstick taken right after it: writing the tower's
// blocks as plain records (ID, place, run) into one array, the least any build of that many blocks
// does, so a busy machine moves both alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench_scene.h"
#include "engine/scene.h"
#include "game/block.h"
#include "game/generate_manager.h"
#include "game/static_manager.h"
#include "game/tower_size.h"

namespace {

using Clock = std::chrono::steady_clock;

struct BlockRecord {
  int id;
  float x, y, z;
  int run;
};

// The yardstick: the blocks of a tower written as records, the array made afresh as a tower is.
double WriteRecordsMs(int blocks) {
  const auto started = Clock::now();
  std::vector<BlockRecord> records;
  records.reserve(static_cast<std::size_t>(blocks));
  for (int id = 0; id < blocks; ++id) records.push_back({id, 0.0f, -0.35f * static_cast<float>(id), 0.0f, id / 64});
  benchmark::DoNotOptimize(records.data());
  benchmark::ClobberMemory();
  return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void ReportYardstick(benchmark::State& state, const std::vector<double>& yardstick) {
  state.counters["yardstick_ms"] = Median(yardstick);
}

void RestartLevel(benchmark::State& state) {
  BenchScene game(static_cast<int>(state.range(0)), 7);
  Engine::Scene& scene = game.Get();
  scene.Frame(1.0f / 120.0f);  // Start callbacks
  GenerateManager& generator = *GenerateManager::Instance;
  const int blocks = TowerBlockCount(StaticManager::levelID);

  // Between two rebuilds the game always runs at least one frame, which also steps physics.
  std::vector<double> yardstick;
  for (auto _ : state) {
    generator.RestartLevel();
    scene.Frame(1.0f / 120.0f);
    state.PauseTiming();
    yardstick.push_back(WriteRecordsMs(blocks));
    state.ResumeTiming();
  }
  state.counters["blocks"] = blocks;
  state.counters["per_block"] = benchmark::Counter(
      static_cast<double>(blocks), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["scene_objects"] = static_cast<double>(scene.ObjectCount());
  ReportYardstick(state, yardstick);
}

BENCHMARK(RestartLevel)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The build alone, as after a win, where the character has broken the whole tower already: the
// previous tower is torn down (and its objects flushed) outside the timing.
void BuildTower(benchmark::State& state) {
  BenchScene game(static_cast<int>(state.range(0)), 7);
  Engine::Scene& scene = game.Get();
  scene.Frame(1.0f / 120.0f);
  GenerateManager& generator = *GenerateManager::Instance;
  const int blocks = TowerBlockCount(StaticManager::levelID);
  std::vector<double> yardstick;
  for (auto _ : state) {
    state.PauseTiming();
    for (const Engine::Ref<Block>& block : *generator.CurrListBlocks) {
      if (block) Engine::Destroy(&block->GetGameObject());
    }
    scene.Frame(1.0f / 120.0f);
    yardstick.push_back(WriteRecordsMs(blocks));
    state.ResumeTiming();
    generator.RestartLevel();
  }
  state.counters["blocks"] = blocks;
  ReportYardstick(state, yardstick);
}

BENCHMARK(BuildTower)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
