#pragma once

#include "engine/component.h"
#include "engine/event.h"

namespace Engine::UI {

// A control that raises onClick when a press that began on it ends on it.
class Button : public Component {
 public:
  Event<> onClick;
  bool interactable = true;

  // A click: does nothing on a button that is switched off, hidden or not interactable.
  void Click();
};

}  // namespace Engine::UI
