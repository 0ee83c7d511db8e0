#include "game/player_controller.h"

bool PlayerController::IsDescent = false;
bool PlayerController::IsCharge = false;

PlayerController::PlayerController(TemplateValues values) : particleCharge(std::move(values.particleCharge)) {}

void PlayerController::ResetClassState() {
  IsDescent = false;
  IsCharge = false;
}

void PlayerController::SetMaterial(const std::shared_ptr<LayerCake>& layerCake) {
  CurrMaterial = layerCake->MaterialForPlayer;
  if (Mesh) Mesh->material = CurrMaterial;
}

void PlayerController::ActiveCharge() {
  if (particleCharge) particleCharge->SetActive(true);
  IsCharge = true;
}
