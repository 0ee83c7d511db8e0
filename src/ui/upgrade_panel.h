#pragma once

#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace Vantor::UI {

// The labels of one upgrade track on the menu, and its price pill, coloured by whether the
// player can pay it.
struct UpgradePanel {
  Engine::Ref<Engine::UI::Label> level;
  Engine::Ref<Engine::UI::Label> cost;
  Engine::Ref<Engine::UI::Image> price;
  Engine::Color affordable;
  Engine::Color outOfReach;
};

}  // namespace Vantor::UI
