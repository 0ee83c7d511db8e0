/*
 * Opens the game's window and runs the frame loops in it: Run for a session, live or replayed, and
 * WatchLevel for one kept level. A pass through either loop takes in events, measures the time
 * since the last pass, advances the game, presents the picture and waits if needed. Both share the
 * frame clock and the title last set, so each restarts the clock before its first frame.
 */
#include "app/window_run.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <thread>

#include "app/level_watch.h"
#include "app/stop_signals.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/replay.h"
#include "engine/time.h"
#include "platform/gl/font_atlas.h"
#include "platform/gl/font_locator.h"
#include "platform/gl/gl_renderer.h"
#include "platform/sdl/sdl_url_opener.h"
#include "platform/sdl/sdl_window.h"

namespace {

// What the person watching a replay asked of its pace since the last frame.
void Steer(Engine::ReplayPace& pace, const Sdl::Window::WatchKeys& keys) {
  // A speed change holds for one frame, as the loops zero it before each pump; pause is a lasting
  // state, so the pace is told only when the two differ.
  pace.ChangeSpeed(keys.faster);
  if (keys.pause != pace.Paused()) pace.SetPaused(keys.pause);
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowRunSettings& settings) {
  std::string whyNot;
  std::unique_ptr<Sdl::Window> window = Sdl::Window::Open(settings.width, settings.height, whyNot);
  if (!window) {
    std::fprintf(stderr,
                 "huedrop: no window can be opened (%s); run `huedrop --headless`, or under Xvfb: `xvfb-run -a "
                 "huedrop`\n",
                 whyNot.c_str());
    return nullptr;
  }
  return std::unique_ptr<GameWindow>(new GameWindow(std::move(window), settings));
}

GameWindow::GameWindow(std::unique_ptr<Sdl::Window> window, const WindowRunSettings& settings)
    : settings_(settings), window_(std::move(window)) {
  try {
    font_ = Gl::FontAtlas::FromFile(Gl::LocateDejaVuSansBold());
  } catch (const std::exception& error) {
    Engine::Log::Error(std::string(error.what()) + "; labels are not drawn");
  }
  // The renderer gets a pointer into this object, or null without a font. The font and the window
  // are declared before it, so they are destroyed after it.
  renderer_ = std::make_unique<Gl::Renderer>(font_ ? &*font_ : nullptr);
}

void GameWindow::Watch(Engine::FrontEnd& host, HeadlessSession& session, const Sdl::Window::WatchKeys& keys,
                       float frameTime) {
  // Noted before Steer, so that the title is written only on a change or on the first frame, when
  // it is still empty.
  const float speed = pace_.Speed();
  const bool paused = pace_.Paused();
  Steer(pace_, keys);
  pace_.PlayDrawnOnce(
      host, frameTime, keys.steps, [&] { return session.NextRecordedSeconds(); }, [&] { session.Step(0.0f); });
  if (pace_.Speed() != speed || pace_.Paused() != paused || title_.empty()) {
    title_ = fmt::format("Huedrop replay x{}{}", pace_.Speed(),
                         pace_.Paused() ? " (paused: Space plays on, Right steps a frame)" : "");
    window_->SetTitle(title_);
  }
}

// The returned function refers to this window and the scene, so both must outlive it. It reads the
// drawable size at each draw, which lets it follow a resized window.
Engine::FrontEnd::Draw GameWindow::Drawing(Engine::Scene& scene) {
  // A replay's screen may not be the window's.
  return [this, &scene](int pixelWidth, int pixelHeight) {
    renderer_->DrawFitted(scene, pixelWidth, pixelHeight, window_->DrawableWidth(), window_->DrawableHeight());
  };
}

float GameWindow::MeasureFrame() {
  const auto now = std::chrono::steady_clock::now();
  const float seconds = Engine::InWholeMicroseconds(std::chrono::duration<double>(now - lastFrame_).count());
  lastFrame_ = now;
  return seconds;
}

void GameWindow::KeepFrameRate() const {
  const int target = Engine::Time::TargetFrameRate();
  if (!settings_.screenshot && target > 0 && Engine::Time::VSyncCount() == 0) {
    // The wait counts from the last MeasureFrame, so the frame's work is included: at a target of
    // 50, a frame that took 8 ms waits 12 ms more, and one over 20 ms goes on at once.
    std::this_thread::sleep_until(lastFrame_ + std::chrono::duration<double>(1.0 / target));
  }
}

void GameWindow::Run(Engine::FrontEnd& host, HeadlessSession& session, const std::function<bool()>& stop) {
  Sdl::UrlOpener browser;
  const Engine::Application::OpenerInstallation opener(browser);
  // Drops the time since the window was built, so that loading does not count in the first frame's
  // length.
  MeasureFrame();
  // A replay watched (not one drawn for a screenshot) plays at its recorded pace, as fast or slow
  // as asked, and can stand still.
  const bool watching = session.Replaying() && !settings_.screenshot;
  Sdl::Window::WatchKeys keys;
  while (!session.IsFinished() && !(stop && stop())) {
    keys.steps = 0;
    keys.faster = 0;
    if (!window_->PumpEvents(host, session.Replaying() ? &keys : nullptr)) break;
    window_->SetSwapInterval(Engine::Time::VSyncCount());
    const float measured = MeasureFrame();
    // With a fixed length, a screenshot's picture does not depend on how fast the machine draws.
    const float frameTime = settings_.screenshot ? session.FrameTime() : measured;
    // A replay's screen is the one it recorded, set by its own events.
    if (!session.Replaying()) host.SetScreen(window_->GetScreen());
    if (watching) {
      Watch(host, session, keys, frameTime);
    } else {
      session.Step(frameTime);
    }
    window_->TakeInEvents();
    // Saved before Present, since the back buffer's content is undefined once it has been swapped.
    if (settings_.screenshot && session.IsFinished()) window_->SaveScreenshot(*settings_.screenshot);
    window_->Present();
    window_->TakeInEvents();
    KeepFrameRate();
  }
}

bool GameWindow::WatchLevel(const WatchChoice& choice, Engine::AudioOutput& speakers) {
  std::optional<LevelWatch> watch;
  try {
    watch.emplace(choice, speakers, [this](Engine::Scene& scene) { return Drawing(scene); });
  } catch (const Engine::ReplayError& error) {
    Engine::Log::Error(fmt::format("{}; it cannot be watched", error.what()));
    // True because the window is still open; only closing it gives false.
    return true;
  }
  Engine::Log::Info(fmt::format("Watching level {} of {}", choice.level.level, choice.replay.filename().string()));
  Sdl::Window::WatchKeys keys;
  bool open = true;
  MeasureFrame();
  for (;;) {
    keys.steps = 0;
    keys.faster = 0;
    open = window_->PumpEvents(watch->Host(), &keys);
    // A stop signal also returns true, so the caller has to check StopSignal itself.
    if (!open || keys.leave || StopSignal() != 0) break;
    const float frameTime = MeasureFrame();
    Engine::ReplayPace& pace = watch->Pace();
    Steer(pace, keys);
    if (!watch->Frame(frameTime, keys.steps)) break;
    const std::string title =
        watch->FindingTheLevel()
            ? fmt::format("Huedrop: finding level {}...", choice.level.level)
            : fmt::format("Huedrop: level {} again, x{}{} (Esc or a click: back to the menu)", choice.level.level,
                          pace.Speed(), pace.Paused() ? ", paused: Space plays on, Right steps a frame" : "");
    if (title != title_) {
      title_ = title;
      window_->SetTitle(title_);
    }
    window_->Present();
    KeepFrameRate();
  }
  watch.reset();
  window_->SetTitle("Huedrop");
  // Emptied so that the next replay watched sets its title again, even when it is the same as
  // before.
  title_.clear();
  Engine::Log::Info("Back to the menu");
  return open;
}
