/*
 * Switches a block's material between its run's shared one and its own; whether ownColour_ is set
 * decides which colour is reported.
 */
#include "game/block.h"

#include "engine/game_object.h"
#include "game/structure_layer.h"

namespace {

const std::shared_ptr<LayerCake>& NoColour() {
  // A single static instance, because CurrLayerCake returns a reference that must outlive the
  // call.
  static const auto none = std::make_shared<LayerCake>();
  return none;
}

}  // namespace

void Block::Init() {
  renderer_ = GetGameObject().GetComponent<Engine::MeshRenderer>();
  ownColour_ = nullptr;
}

void Block::JoinRun(const std::shared_ptr<StructureLayer>& run) {
  CurrStructureLayer = run;
  ownColour_ = nullptr;
  if (renderer_ != nullptr) renderer_->material = run->SharedMaterial();
}

void Block::SetNewLayerCake(const std::shared_ptr<LayerCake>& newLayerCake) {
  // Must come before ownColour_ is assigned: testing the old value lists the block once, however
  // often it is coloured alone.
  if (!ownColour_ && CurrStructureLayer) CurrStructureLayer->colouredAlone_.emplace_back(this);
  ownColour_ = newLayerCake;
  if (renderer_ != nullptr) renderer_->material = newLayerCake->MaterialForBlock;
}

const std::shared_ptr<LayerCake>& Block::CurrLayerCake() const {
  if (ownColour_) return ownColour_;
  if (CurrStructureLayer && CurrStructureLayer->ChangeLayerInBlock) return CurrStructureLayer->ChangeLayerInBlock;
  return NoColour();
}
