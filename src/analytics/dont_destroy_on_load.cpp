/*
 * The first component to wake claims the static reference; while it holds, later ones destroy
 * their whole game object.
 */
#include "analytics/dont_destroy_on_load.h"

#include "engine/game_object.h"
#include "engine/scene.h"

namespace Vantor::Scripts::Statlane {

Engine::Ref<DontDestroyOnLoad> DontDestroyOnLoad::_instance;

void DontDestroyOnLoad::Awake() {
  if (_instance) {
    Engine::Destroy(&GetGameObject());
    return;
  }
  _instance = this;
}

}  // namespace Vantor::Scripts::Statlane
