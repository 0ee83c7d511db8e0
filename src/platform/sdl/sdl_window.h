#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/front_end.h"

struct SDL_Window;

namespace Sdl {

class GameControllers;

// The desktop window: a portrait SDL2 window with an OpenGL ES 3.0 context. Mouse and touch become
// the engine's finger events, handed to the front end; the keys and the game controllers' buttons
// go to its scene's input as keys; minimising the window sends the game to the background.
class Window {
 public:
  // Opens the window, or gives nullptr and the reason when there is no display or no GL.
  static std::unique_ptr<Window> Open(int width, int height, std::string& whyNot);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // What a person watching a replay asks of it since the last frame.
  struct WatchKeys {
    bool pause = false;  // Space: pause, or play on
    int steps = 0;       // the right arrow: a frame each
    int faster = 0;      // up or "+" faster, down or "-" slower
    bool leave = false;  // Esc, a click or a touch: back to the game
  };
  // Hands the events that arrived to the front end, each at its time after the last call (its
  // SDL timestamp), which is taken as the front end's last frame; false once the window is closed.
  // While a replay plays (`watching`), the player's presses, keys and pads are not the game's: its
  // keys go there instead.
  bool PumpEvents(Engine::FrontEnd& host, WatchKeys* watching = nullptr);
  // SDL stamps an event when it takes it from the system, not when it came: taking them in between
  // a frame's parts as well as at its start keeps a slow frame's events near their own times.
  void TakeInEvents();
  void SetTitle(const std::string& title);
  // The window as the front end's screen: its size, which mouse and touch points are in, and the
  // size of its drawing in pixels.
  Engine::FrontEnd::Screen GetScreen() const;
  void SetSwapInterval(int interval);
  void Present();
  int DrawableWidth() const;
  int DrawableHeight() const;
  // Writes what the last frame drew as a PNG; throws when the file cannot be written.
  void SaveScreenshot(const std::filesystem::path& file) const;

 private:
  Window(SDL_Window* window, void* context);
  void ToggleFullscreen();

  SDL_Window* window_;
  void* context_;
  std::unique_ptr<GameControllers> controllers_;
  std::uint32_t lastPumpTicks_;  // SDL's milliseconds
};

// A message box for a player who started the game from a desktop and sees no console; without
// a display it shows nothing.
void ShowMessage(const std::string& title, const std::string& text);

}  // namespace Sdl
