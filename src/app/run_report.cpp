#include "app/run_report.h"

#include "engine/json.h"
#include "engine/log.h"
#include "game/block.h"
#include "game/game_controller.h"
#include "game/generate_manager.h"
#include "game/player_controller.h"
#include "game/static_manager.h"
#include "game/structure_layer.h"

std::string RunReportJson(const RunReport& run) {
  Engine::Json report = Engine::Json::object();
  report["levelID"] = StaticManager::levelID;
  report["frames"] = run.frames;
  report["seed"] = run.seed;

  GenerateManager* generator = GenerateManager::Instance.Get();
  int blocks = 0;
  Engine::Json runs = Engine::Json::array();
  if (generator != nullptr) {
    for (const auto& block : *generator->CurrListBlocks) blocks += block ? 1 : 0;
    for (const auto& layer : *generator->CurrStructureLayers) runs.push_back(layer->CountBlockInLayer);
  }
  report["blocks"] = blocks;
  report["runs"] = std::move(runs);
  report["typeColorLayer"] = generator != nullptr && generator->CurrTypeColorLayer == Single ? "Single" : "Multy";
  if (generator != nullptr) report["startY"] = generator->GetStartPosition().y;

  GameController* controller = GameController::Instance.Get();
  if (controller != nullptr && controller->FinishPlatform) {
    report["finishY"] = controller->FinishPlatform->GetTransform().Position().y;
  }
  if (controller != nullptr && controller->CurrPlayerController) {
    report["playerY"] = controller->CurrPlayerController->GetTransform().Position().y;
  }
  if (StaticManager* state = StaticManager::instance.Get(); state != nullptr && state->playerData) {
    report["money"] = state->playerData->money;
  }
  report["errors"] = Engine::Log::ErrorCount();
  return report.dump(2);
}
