#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "game/layer_cake.h"

// Handlers of a broken block take the number of blocks broken in the current press.
using DestroyBlock = Engine::Event<int>;

// The character on top of the tower.
class PlayerController : public Engine::Component {
 public:
  // Values the character template sets.
  struct TemplateValues {
    Engine::Ref<Engine::GameObject> particleCharge;
  };

  explicit PlayerController(TemplateValues values = {});

  static bool IsDescent;
  static bool IsCharge;

  Engine::Ref<Engine::MeshRenderer> Mesh;
  Engine::MaterialPtr CurrMaterial;
  int countDestroyBlockUnderCharge = 0;
  DestroyBlock OnDestroyBlock;

  void SetMaterial(const std::shared_ptr<LayerCake>& layerCake);
  void ActiveCharge();

  static void ResetClassState();

 private:
  Engine::Ref<Engine::GameObject> particleCharge;
};
