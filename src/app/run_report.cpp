/*
 * Turns the end of a run into indented JSON text. What was counted during the run comes in the
 * RunReport; the rest is read at the moment of the call from the scene's singletons and static
 * counters. So it belongs at the end of the run, while the scene still stands. An object that is
 * absent mostly costs the report its keys rather than stopping it.
 */
#include "app/run_report.h"

#include <fmt/format.h>

#include "engine/json.h"
#include "engine/log.h"
#include "game/block.h"
#include "game/game_controller.h"
#include "game/generate_manager.h"
#include "game/player_controller.h"
#include "game/static_manager.h"
#include "game/structure_layer.h"
#include "ui/in_game_screen.h"

std::string RunReportJson(const RunReport& run) {
  Engine::Json report = Engine::Json::object();
  report["levelID"] = StaticManager::levelID;
  report["frames"] = run.frames;
  report["seed"] = run.seed;

  // Without a generator the report still has blocks 0, an empty runs list and the layer type
  // "Multy"; only startY is left out.
  GenerateManager* generator = GenerateManager::Instance.Get();
  int blocks = 0;
  Engine::Json runs = Engine::Json::array();
  if (generator != nullptr) {
    blocks = generator->StandingBlocks();
    for (const auto& layer : *generator->CurrStructureLayers) runs.push_back(layer->CountBlockInLayer);
  }
  report["blocks"] = blocks;
  report["runs"] = std::move(runs);
  report["typeColorLayer"] =
      generator != nullptr && generator->CurrTypeColorLayer == TypeColorLayer::Single ? "Single" : "Multy";
  if (generator != nullptr) report["startY"] = generator->GetStartPosition().y;

  GameController* controller = GameController::Instance.Get();
  if (controller != nullptr && controller->FinishPlatform) {
    report["finishY"] = controller->FinishPlatform->GetTransform().Position().y;
  }
  if (run.playerStartY) report["playerY"] = *run.playerStartY;
  if (controller != nullptr && controller->CurrPlayerController && controller->CurrPlayerController->CurrMaterial) {
    const Engine::Color c = controller->CurrPlayerController->CurrMaterial->GetMainColor();
    // Adding 0.5 makes the cast round to the nearest step instead of down: a channel of 0.5 gives
    // 127.5, then 128, printed as 80. Two digits hold channels from 0 to 1.
    report["playerColor"] = fmt::format("#{:02X}{:02X}{:02X}", static_cast<int>(c.r * 255.0f + 0.5f),
                                        static_cast<int>(c.g * 255.0f + 0.5f), static_cast<int>(c.b * 255.0f + 0.5f));
  }
  if (StaticManager* state = StaticManager::instance.Get(); state != nullptr && state->playerData) {
    report["money"] = state->playerData->money;
  }
  report["state"] = run.state;
  report["destroyedBlocks"] = run.destroyedBlocks;
  report["wins"] = run.wins;
  report["losses"] = run.losses;
  report["landings"] = GameController::Landings;
  report["recolourings"] = GameController::Recolourings;
  report["coinsOnLevel"] = StaticManager::moneyCollectedOnLevel;
  report["sounds"] = run.sounds;
  report["haptics"] = run.haptics;
  Engine::Json frameMicros = Engine::Json::object();
  frameMicros["median"] = run.frameMicros.Percentile(0.5);
  frameMicros["p99"] = run.frameMicros.Percentile(0.99);
  frameMicros["longest"] = run.frameMicros.Longest();
  report["frameMicros"] = std::move(frameMicros);
  report["longestWithoutResultSeconds"] = run.longestWithoutResultSeconds;
  // The two peaks are written as a pair, so a reader finds both or no peakMemoryKB key at all.
  if (run.memory.FirstHundredPeakKb() && run.memory.LastHundredPeakKb()) {
    Engine::Json memory = Engine::Json::object();
    memory["first100"] = *run.memory.FirstHundredPeakKb();
    memory["last100"] = *run.memory.LastHundredPeakKb();
    report["peakMemoryKB"] = std::move(memory);
  }
  report["saveFailures"] = run.saveFailures;
  report["fastestDescent"] = run.fastestDescent;
  if (InGameScreen* hud = InGameScreen::Instance.Get()) report["largestBoostRise"] = hud->LargestBoostRise();
  // Counts the errors logged up to this call; later ones are not in the report.
  report["errors"] = Engine::Log::ErrorCount();
  return report.dump(2);
}
