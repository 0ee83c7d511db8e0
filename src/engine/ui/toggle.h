#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace Engine::UI {

// An on/off switch; a click flips it.
class Toggle : public Component {
 public:
  Event<bool> onValueChanged;
  bool interactable = true;
  bool isOn = false;
  // Shown while the toggle is on (the lit switch), hidden while it is off.
  Ref<GameObject> graphic;

  // Raises onValueChanged with the new value, only when the value changes.
  void SetIsOn(bool on);
  // For restoring a saved value without running the listeners.
  void SetIsOnWithoutNotify(bool on);
  // A click: does nothing on a toggle that is switched off, hidden or not interactable.
  void Click();
};

}  // namespace Engine::UI
