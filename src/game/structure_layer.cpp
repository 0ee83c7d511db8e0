#include "game/structure_layer.h"

#include <string>

#include "game/block.h"

namespace {

Engine::Color BlockColourOf(const LayerCake* colour) {
  return colour != nullptr && colour->MaterialForBlock ? colour->MaterialForBlock->GetMainColor() : Engine::Color{};
}

}  // namespace

void StructureLayer::SetNewMaterials(const std::shared_ptr<LayerCake>& layerCake) {
  ChangeLayerInBlock = layerCake;
  ShowColour();
  for (const Engine::Ref<Block>& block : colouredAlone_) {
    if (block && block->ownColour_) block->JoinRun(block->CurrStructureLayer);
  }
  colouredAlone_.clear();
}

void StructureLayer::ShowColour() {
  if (material_) material_->SetMainColor(BlockColourOf(ChangeLayerInBlock.get()));
}

const Engine::MaterialPtr& StructureLayer::SharedMaterial() {
  if (!material_) {
    material_ = std::make_shared<Engine::Material>("Run " + std::to_string(NumberStructure + 1),
                                                   BlockColourOf(ChangeLayerInBlock.get()));
  }
  return material_;
}
