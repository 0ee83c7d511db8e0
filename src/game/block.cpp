#include "game/block.h"

#include "engine/transform.h"

void Block::Init() {
  Cakes.clear();
  Engine::Transform& transform = GetTransform();
  Cakes.reserve(static_cast<std::size_t>(transform.ChildCount()));
  for (Engine::Transform* child : transform.Children()) Cakes.emplace_back(&child->GetGameObject());
  CurrLayerCake = std::make_shared<LayerCake>();
}

void Block::SetNewLayerCake(const std::shared_ptr<LayerCake>& newLayerCake) {
  Cakes.at(static_cast<std::size_t>(CurrLayerCake->NumberLayer))->SetActive(false);
  CurrLayerCake = newLayerCake;
  Cakes.at(static_cast<std::size_t>(newLayerCake->NumberLayer))->SetActive(true);
}
