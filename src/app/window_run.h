#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/headless_session.h"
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
  // Plays the session in the window, through the front end made with Drawing.
  void Run(Engine::FrontEnd& host, HeadlessSession& session);

 private:
  GameWindow(std::unique_ptr<Sdl::Window> window, const WindowRunSettings& settings);
  // One display frame of a replay watched: as many recorded frames as the real time at the chosen
  // speed covers, or the frames stepped while paused.
  void Watch(Engine::FrontEnd& host, HeadlessSession& session, const Sdl::Window::WatchKeys& keys, float frameTime);

  WindowRunSettings settings_;
  Engine::ReplayPace pace_;
  std::string title_;
  std::unique_ptr<Sdl::Window> window_;
  // Without its font the game is still playable; the log says which font to install.
  std::optional<Gl::FontAtlas> font_;
  std::unique_ptr<Gl::Renderer> renderer_;
};
