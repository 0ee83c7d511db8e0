/*
 * Turns SDL game controller events into calls on pads_, which passes them on with the host and the
 * caller's afterLastFrame. Handle takes one event at a time: a device being added opens it and
 * files its handle in open_ under its instance id, the same id that later button, axis and removal
 * events carry. Buttons and axes go through two lookup functions first, and inputs without an
 * engine counterpart are dropped there.
 */
#include "platform/sdl/sdl_game_controllers.h"

#include <optional>
#include <string>

#include "engine/log.h"

namespace Sdl {

namespace {

std::optional<Engine::PadButton> ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Engine::PadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
      return Engine::PadButton::East;
    case SDL_CONTROLLER_BUTTON_START:
      return Engine::PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Engine::PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Engine::PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Engine::PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Engine::PadButton::Right;
    default:
      return std::nullopt;
  }
}

std::optional<Engine::PadAxis> AxisOf(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return Engine::PadAxis::LeftStickX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return Engine::PadAxis::LeftStickY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return Engine::PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return Engine::PadAxis::RightTrigger;
    default:
      return std::nullopt;
  }
}

}  // namespace

// Closes whatever is still plugged in, so it has to run while SDL's controller subsystem is still
// up.
GameControllers::~GameControllers() {
  for (const auto& [id, controller] : open_) SDL_GameControllerClose(controller);
}

// Returns true for every controller event type listed here, even when opening fails or the input
// is unmapped; false leaves the event to the caller.
bool GameControllers::Handle(const SDL_Event& event, Engine::FrontEnd& host, double afterLastFrame) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // Added events carry the device's index; every later one its instance.
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (controller == nullptr) {
        Engine::Log::Warning(std::string("A game controller cannot be opened: ") + SDL_GetError());
        return true;
      }
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      // A pad reported twice is open already.
      if (!open_.emplace(id, controller).second) {
        // SDL counts opens of the same device, so this gives back only the extra one and the
        // stored handle stays valid.
        SDL_GameControllerClose(controller);
      } else {
        const char* name = SDL_GameControllerName(controller);
        Engine::Log::Info(std::string("Game controller: ") + (name ? name : "unnamed"));
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto at = open_.find(event.cdevice.which);
      if (at != open_.end()) {
        SDL_GameControllerClose(at->second);
        open_.erase(at);
      }
      // Told even when the id was not in open_.
      pads_.Removed(host, event.cdevice.which, afterLastFrame);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto button = ButtonOf(event.cbutton.button)) {
        pads_.Button(host, event.cbutton.which, *button, event.type == SDL_CONTROLLERBUTTONDOWN, afterLastFrame);
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (const auto axis = AxisOf(event.caxis.axis)) {
        // SDL's axis values run from -32768 to 32767, so 32767 gives 1.0 and -32768 lands just
        // past -1.0.
        pads_.Axis(host, event.caxis.which, *axis, static_cast<float>(event.caxis.value) / 32767.0f, afterLastFrame);
      }
      return true;
    default:
      return false;
  }
}

}  // namespace Sdl
