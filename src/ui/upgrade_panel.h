#pragma once

#include "engine/object.h"
#include "engine/ui/label.h"

namespace Vantor::UI {

// The labels of one upgrade track on the menu.
struct UpgradePanel {
  Engine::Ref<Engine::UI::Label> level;
  Engine::Ref<Engine::UI::Label> cost;
};

}  // namespace Vantor::UI
