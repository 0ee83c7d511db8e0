#pragma once

#include <string>
#include <utility>

#include "engine/component.h"

namespace Vantor::Scripts::Statlane {

struct VantAppsFlyerSceneValues {
  std::string devKey;  // a secret: comes from the player's settings, never logged
  std::string appIdIOs = "Number Only";
  bool isDebug = false;
  bool remoteConfig = false;
};

// The AppsFlyer adapter: holds its configuration and makes no call.
class VantAppsFlyer : public Engine::Component, private VantAppsFlyerSceneValues {
 public:
  using SceneValues = VantAppsFlyerSceneValues;

  VantAppsFlyer() = default;
  explicit VantAppsFlyer(SceneValues values) : SceneValues(std::move(values)) {}

  void Init() {}
};

}  // namespace Vantor::Scripts::Statlane
