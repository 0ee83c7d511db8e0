/*
 * Routes a click through SetIsOn, which stores the state and updates the graphic before any
 * listener hears of it.
 */
#include "engine/ui/toggle.h"

namespace Engine::UI {

void Toggle::SetIsOn(bool on) {
  if (isOn == on) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Raise(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  if (graphic) graphic->SetActive(on);
}

void Toggle::Click() {
  if (!interactable || !IsActiveAndEnabled()) return;
  SetIsOn(!isOn);
}

}  // namespace Engine::UI
