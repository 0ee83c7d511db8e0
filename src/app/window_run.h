#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/headless_session.h"
#include "app/watch_choices.h"
#include "engine/audio_output.h"
#include "engine/front_end.h"
#include "engine/replay_pace.h"
#include "engine/scene.h"
#include "platform/gl/font_atlas.h"
#include "platform/gl/gl_renderer.h"
#include "platform/sdl/sdl_window.h"

struct WindowRunSettings {
  int width = 450;
  int height = 800;
  // Render the session's frames at its fixed frame time, save the last one and stop.
  std::optional<std::filesystem::path> screenshot;
};

// The game's window with its renderer. It is opened before the scene is built, so that the
// window system and the GL driver start up while the game's sounds are being synthesised.
class GameWindow {
 public:
  // Without a display it says how to run without one and gives no window.
  static std::unique_ptr<GameWindow> Open(const WindowRunSettings& settings);

  // How the window draws the scene: the front end's drawing.
  Engine::FrontEnd::Draw Drawing(Engine::Scene& scene);
  // Plays the session in the window, through the front end made with Drawing, until it is over or
  // `stop` says so after a frame.
  void Run(Engine::FrontEnd& host, HeadlessSession& session, const std::function<bool()>& stop = {});
  // Plays a kept level again in the window (LevelWatch), its sounds through `speakers`, until it
  // has been seen or Esc, a click or a touch leaves it; false when the window was closed meanwhile.
  // A replay that cannot be played is logged and watches nothing.
  bool WatchLevel(const WatchChoice& choice, Engine::AudioOutput& speakers);

 private:
  GameWindow(std::unique_ptr<Sdl::Window> window, const WindowRunSettings& settings);
  // One display frame of a replay watched: as many recorded frames as the real time at the chosen
  // speed covers, or the frames stepped while paused.
  void Watch(Engine::FrontEnd& host, HeadlessSession& session, const Sdl::Window::WatchKeys& keys, float frameTime);
  // The real time since the last call, in whole microseconds, as the game is handed it.
  float MeasureFrame();
  // Without vertical sync the frame rate the game asked for is kept by waiting.
  void KeepFrameRate() const;

  WindowRunSettings settings_;
  Engine::ReplayPace pace_;
  std::string title_;
  std::chrono::steady_clock::time_point lastFrame_ = std::chrono::steady_clock::now();
  std::unique_ptr<Sdl::Window> window_;
  // Without its font the game is still playable; the log says which font to install.
  std::optional<Gl::FontAtlas> font_;
  std::unique_ptr<Gl::Renderer> renderer_;
};
