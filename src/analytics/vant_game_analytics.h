#pragma once

#include "engine/component.h"

namespace Vantor::Scripts::Statlane {

// The GameAnalytics adapter: the service is not used, so it does nothing when it starts.
class VantGameAnalytics : public Engine::Component {};

}  // namespace Vantor::Scripts::Statlane
