#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace Vantor::Scripts::Statlane {

// Keeps one copy of its scene object for the whole run: a later copy destroys its own object at
// creation. The game never loads another scene, so surviving one needs nothing more.
class DontDestroyOnLoad : public Engine::Component {
 public:
  void Awake() override;

  static const Engine::Ref<DontDestroyOnLoad>& Instance() { return _instance; }
  static void ResetClassState() { _instance = nullptr; }

 private:
  static Engine::Ref<DontDestroyOnLoad> _instance;
};

}  // namespace Vantor::Scripts::Statlane
