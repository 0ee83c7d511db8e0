// Cost of a frame of the real renderer at 720 x 1280, and as a ratio to as many empty frames
// (clear, resolve and swap, through the same multisampled buffer, so both have the same sample
// count) on the same context, one after each game frame; and the same with the colours'
// symbols on. Runs under Xvfb or with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench_scene.h"
#include "engine/scene.h"
#include "game/game_controller.h"
#include "platform/gl/font_atlas.h"
#include "platform/gl/font_locator.h"
#include "platform/gl/gl_renderer.h"
#include "platform/sdl/sdl_window.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

Sdl::Window* SharedWindow() {
  static std::unique_ptr<Sdl::Window> window = [] {
    if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string whyNot;
    auto opened = Sdl::Window::Open(kWidth, kHeight, whyNot);
    if (opened) opened->SetSwapInterval(0);
    return opened;
  }();
  return window.get();
}

void MeasureFrames(benchmark::State& state, bool shapes) {
  Sdl::Window* window = SharedWindow();
  if (window == nullptr) {
    state.SkipWithError("no window: run under xvfb-run -a or with SDL_VIDEODRIVER=offscreen");
    return;
  }
  BenchScene game(static_cast<int>(state.range(0)), 5, shapes);
  Engine::Scene& scene = game.Get();
  while (!GameController::Instance->CurrPlayerController) scene.Frame(1.0f / 120.0f);
  static const Gl::FontAtlas font = Gl::FontAtlas::FromFile(Gl::LocateDejaVuSansBold());
  Gl::Renderer renderer(&font);
  auto present = [&] {
    window->Present();
    glFinish();
  };
  using Clock = std::chrono::steady_clock;
  // Each game frame is followed by an empty frame on the same context, so that whatever else the
  // machine does weighs on both alike.
  double gameSeconds = 0.0;
  double emptySeconds = 0.0;
  for (auto _ : state) {
    const auto gameStart = Clock::now();
    renderer.Draw(scene, kWidth, kHeight);
    present();
    gameSeconds += std::chrono::duration<double>(Clock::now() - gameStart).count();
    state.PauseTiming();
    const auto emptyStart = Clock::now();
    renderer.DrawEmpty(kWidth, kHeight);
    present();
    emptySeconds += std::chrono::duration<double>(Clock::now() - emptyStart).count();
    state.ResumeTiming();
  }
  state.counters["instances"] = renderer.LastInstanceCount();
  state.counters["interface_quads"] = renderer.LastInterfaceQuadCount();
  state.counters["empty_us"] = emptySeconds * 1e6 / static_cast<double>(state.iterations());
  state.counters["ratio"] = emptySeconds > 0.0 ? gameSeconds / emptySeconds : 0.0;
}

void RenderFrame(benchmark::State& state) { MeasureFrames(state, false); }
void RenderFrameWithShapes(benchmark::State& state) { MeasureFrames(state, true); }

BENCHMARK(RenderFrame)->ArgName("level")->Arg(0)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(RenderFrameWithShapes)->ArgName("level")->Arg(100)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
