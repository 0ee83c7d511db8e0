#pragma once

#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"

namespace Vantor::UI {

// A result window's claim button waits at scale zero until its window scales it in.
inline void HideClaimButton(const Engine::Ref<Engine::UI::Button>& button) {
  if (button) button->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

}  // namespace Vantor::UI
