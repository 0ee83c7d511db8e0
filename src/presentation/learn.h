#pragma once

#include "engine/component.h"
#include "engine/object.h"

class GameController;
class PlayerController;

// The first-level tutorial. The tower generator tells it about each new character.
class Learn : public Engine::Component {
 public:
  Engine::Ref<GameController> gameController;
  Engine::Ref<PlayerController> playerController;

  static Engine::Ref<Learn> Instance;

  void Start() override;

  static void ResetClassState();
};
