#include "app/window_run.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <thread>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/replay.h"
#include "engine/time.h"
#include "platform/gl/font_atlas.h"
#include "platform/gl/font_locator.h"
#include "platform/gl/gl_renderer.h"
#include "platform/sdl/sdl_url_opener.h"
#include "platform/sdl/sdl_window.h"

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
  renderer_ = std::make_unique<Gl::Renderer>(font_ ? &*font_ : nullptr);
}

Engine::FrontEnd::Draw GameWindow::Drawing(Engine::Scene& scene) {
  return [this, &scene](int pixelWidth, int pixelHeight) { renderer_->Draw(scene, pixelWidth, pixelHeight); };
}

void GameWindow::Run(Engine::FrontEnd& host, HeadlessSession& session) {
  Sdl::UrlOpener browser;
  const Engine::Application::OpenerInstallation opener(browser);
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!session.IsFinished()) {
    if (!window_->PumpEvents(host, session.Replaying())) break;
    window_->SetSwapInterval(Engine::Time::VSyncCount());
    float frameTime = session.FrameTime();
    if (!settings_.screenshot) {
      const auto now = Clock::now();
      frameTime = Engine::InWholeMicroseconds(std::chrono::duration<double>(now - last).count());
      last = now;
    }
    if (session.Replaying()) {
      host.DrawAt(window_->GetScreen().pixelWidth, window_->GetScreen().pixelHeight);
    } else {
      host.SetScreen(window_->GetScreen());
    }
    session.Step(frameTime);
    if (settings_.screenshot && session.IsFinished()) window_->SaveScreenshot(*settings_.screenshot);
    window_->Present();
    // Without vertical sync the frame rate the game asked for is kept by waiting.
    const int target = Engine::Time::TargetFrameRate();
    if (!settings_.screenshot && target > 0 && Engine::Time::VSyncCount() == 0) {
      const auto next = last + std::chrono::duration<double>(1.0 / target);
      std::this_thread::sleep_until(next);
    }
  }
}
