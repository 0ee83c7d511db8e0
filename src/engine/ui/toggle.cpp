#include "engine/ui/toggle.h"

namespace Engine::UI {

void Toggle::SetIsOn(bool on) {
  if (isOn == on) return;
  isOn = on;
  onValueChanged.Raise(isOn);
}

void Toggle::Click() {
  if (!interactable || !IsActiveAndEnabled()) return;
  SetIsOn(!isOn);
}

}  // namespace Engine::UI
