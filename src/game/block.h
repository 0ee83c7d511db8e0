#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/mesh_renderer.h"
#include "game/layer_cake.h"

struct StructureLayer;

// One block of the tower: one object that shows its run's colour, or a colour given to it alone
// until its run is next recoloured. A run recolours all its blocks at once (see StructureLayer),
// so a landing costs the same on any tower.
class Block : public Engine::Component {
 public:
  int ID = 0;
  std::shared_ptr<StructureLayer> CurrStructureLayer;

  // After cloning: finds the block's renderer. Until it joins a run or is given a colour, the
  // block has a colour of its own that is none of the game's.
  void Init();
  // Shows the run's colour from now on, as the run is recoloured.
  void JoinRun(const std::shared_ptr<StructureLayer>& run);
  // Gives this block alone a colour, kept until its run is recoloured.
  void SetNewLayerCake(const std::shared_ptr<LayerCake>& newLayerCake);
  // The colour the block shows.
  const std::shared_ptr<LayerCake>& CurrLayerCake() const;

 private:
  friend struct StructureLayer;

  Engine::MeshRenderer* renderer_ = nullptr;  // on this object, so it lives as long as the block
  std::shared_ptr<LayerCake> ownColour_;
};
