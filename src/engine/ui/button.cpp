/*
 * Raises the click event only while the button is interactable and IsActiveAndEnabled() holds.
 */
#include "engine/ui/button.h"

namespace Engine::UI {

void Button::Click() {
  if (!interactable || !IsActiveAndEnabled()) return;
  onClick.Raise();
}

}  // namespace Engine::UI
