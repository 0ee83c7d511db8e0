// The cost of recording a run, beside the frame it is recorded from: one game at level 100 played
// frame by frame through its front end, with the recorder attached every other frame, and a tap (a
// press and its release) every 61 frames, so that taps fall on frames of both kinds. Each frame is
// timed alone; the counters give the median, the 99th percentile and the longest of each kind,
// and the bytes the recording took a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench_scene.h"
#include "engine/front_end.h"
#include "engine/replay_recorder.h"
#include "figures.h"

namespace {

constexpr float kFrameTime = 1.0f / 120.0f;

void RecordedFrame(benchmark::State& state) {
  BenchScene game(100, 11);
  Engine::FrontEnd host(game.Get());
  Engine::ReplayRecorder recorder;
  std::vector<double> withRecording;
  std::vector<double> without;
  int frame = 0;
  for (auto _ : state) {
    const bool recording = frame % 2 == 1;
    host.Record(recording ? &recorder : nullptr);
    if (frame % 61 == 0) host.FingerDown(0, 360.0f, 900.0f);
    if (frame % 61 == 7) host.FingerUp(0, 360.0f, 900.0f);
    const auto start = std::chrono::steady_clock::now();
    host.Frame(kFrameTime);
    (recording ? withRecording : without)
        .push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    ++frame;
  }
  AddFigures(state, "recording_", withRecording);
  AddFigures(state, "plain_", without);
  state.counters["bytes_per_frame"] =
      static_cast<double>(recorder.Frames().Packed().size()) / static_cast<double>(recorder.Frames().Count());
}

BENCHMARK(RecordedFrame)->Unit(benchmark::kMicrosecond)->Iterations(24000);

}  // namespace
