#include "game/structure_layer.h"

#include "game/block.h"

void StructureLayer::SetNewMaterials(const std::shared_ptr<LayerCake>& layerCake) {
  ChangeLayerInBlock = layerCake;
  for (const Engine::Ref<Block>& block : BlocksInLayer) {
    if (block) block->SetNewLayerCake(layerCake);
  }
}
