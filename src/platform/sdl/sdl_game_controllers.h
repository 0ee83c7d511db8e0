#pragma once

#include <SDL.h>

#include <map>

#include "engine/gamepads.h"
#include "engine/input.h"

namespace Sdl {

// The game controllers plugged in, through SDL's game controller mappings: each is opened as SDL
// reports it added (those plugged in at the start among them) and closed as it goes, and its
// buttons, triggers and left stick reach the game as Engine::Gamepads turns them into keys.
class GameControllers {
 public:
  GameControllers() = default;
  GameControllers(const GameControllers&) = delete;
  GameControllers& operator=(const GameControllers&) = delete;
  ~GameControllers();

  // True when the event was a game controller's; it happened `afterLastFrame` seconds after the
  // front end's last frame.
  bool Handle(const SDL_Event& event, Engine::FrontEnd& host, double afterLastFrame);

 private:
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  Engine::Gamepads pads_;
};

}  // namespace Sdl
