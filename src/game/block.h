#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "game/layer_cake.h"

struct StructureLayer;

// One block of the tower. Its children are one per colour; exactly one of them is shown.
class Block : public Engine::Component {
 public:
  std::vector<Engine::Ref<Engine::GameObject>> Cakes;
  int ID = 0;
  std::shared_ptr<LayerCake> CurrLayerCake;
  std::shared_ptr<StructureLayer> CurrStructureLayer;

  // After cloning: takes the colour children and starts with a colour of child 0 and no material.
  void Init();
  // Hides the current colour's child and shows the new colour's.
  void SetNewLayerCake(const std::shared_ptr<LayerCake>& newLayerCake);
};
