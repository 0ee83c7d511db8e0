#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace Vantor::Level {

// Marks where a level starts and ends in the scene, for the level designer's eye.
class LevelSettings : public Engine::Component {
 public:
  Engine::Ref<Engine::Transform> startLevelPoint;
  Engine::Ref<Engine::Transform> endLevelPoint;
};

}  // namespace Vantor::Level
