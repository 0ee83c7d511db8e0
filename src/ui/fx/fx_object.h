#pragma once

#include "engine/component.h"

namespace Vantor::UI::FX {

// What an effect generator can pool: the script at the root of a particle template.
class FXObject : public Engine::Component {};

}  // namespace Vantor::UI::FX
