#include "game/structure_layer.h"

#include <string>

#include "engine/time.h"
#include "game/block.h"

namespace {

// The run's material shows its colour as the colour's block material does: its look and symbol.
void ShowAsColour(Engine::Material& material, const LayerCake* colour) {
  const bool known = colour != nullptr && colour->MaterialForBlock;
  // A run without a colour, or whose colour has no block material, shows a default Color and no
  // mark.
  material.SetMainColor(known ? colour->MaterialForBlock->GetMainColor() : Engine::Color{});
  material.SetMark(known ? colour->MaterialForBlock->GetMark() : Engine::Mark::None);
}

}  // namespace

void StructureLayer::SetNewMaterials(const std::shared_ptr<LayerCake>& layerCake) {
  ChangeLayerInBlock = layerCake;
  // The run is the new colour at once, and wears its symbol; its blocks' look eases into it.
  if (material_) {
    const double now = Engine::Time::UnscaledTime();
    const Engine::Color shown = material_->ShownColor(now);
    ShowColour();
    material_->EaseInFrom(shown, now, kRecolourSeconds);
  }
  for (const Engine::Ref<Block>& block : colouredAlone_) {
    if (block && block->ownColour_) block->JoinRun(block->CurrStructureLayer);
  }
  colouredAlone_.clear();
}

void StructureLayer::ShowColour() {
  if (material_) ShowAsColour(*material_, ChangeLayerInBlock.get());
}

const Engine::MaterialPtr& StructureLayer::SharedMaterial() {
  if (!material_) {
    material_ = std::make_shared<Engine::Material>("Run " + std::to_string(NumberStructure + 1), Engine::Color{});
    ShowAsColour(*material_, ChangeLayerInBlock.get());
  }
  return material_;
}
