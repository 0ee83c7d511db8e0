#include "app/autoplayer.h"

#include "engine/time.h"
#include "game/block.h"
#include "game/game_controller.h"
#include "game/player_controller.h"

namespace {

// Held this long at the least, a press never counts as a tap, which would run on into a block.
constexpr double kShortestHold = 0.2;

// The highest block still standing: the next one the character meets.
const Block* NextBlock(const GameController& controller) {
  if (!controller.CurrListBlocks) return nullptr;
  for (const auto& block : *controller.CurrListBlocks) {
    if (block && !block->GetGameObject().IsDestroyQueued()) return block.Get();
  }
  return nullptr;
}

bool Matches(const Block* block, const PlayerController& character) {
  return block != nullptr && block->CurrLayerCake && block->CurrLayerCake->MaterialForPlayer == character.CurrMaterial;
}

}  // namespace

void Autoplayer::BeforeFrame(Engine::Scene& scene) {
  Engine::Input& input = scene.GetInput();
  const GameController* controller = GameController::Instance.Get();
  const PlayerController* character = controller ? controller->CurrPlayerController.Get() : nullptr;
  const double now = Engine::Time::UnscaledTime();
  if (character == nullptr || GameController::IsWin) {
    if (holding_) input.QueueFingerUp(0);
    holding_ = false;
    return;
  }
  const Block* next = NextBlock(*controller);
  if (!holding_) {
    if (character->IsInputArmed() && Matches(next, *character)) {
      input.QueueFingerDown(0);
      holding_ = true;
      pressedAt_ = now;
    }
    return;
  }
  // A charge breaks through anything until it ends by itself; otherwise let go before a new colour.
  const bool keepGoing = PlayerController::IsCharge || next == nullptr || Matches(next, *character);
  if (!keepGoing && now - pressedAt_ >= kShortestHold) {
    input.QueueFingerUp(0);
    holding_ = false;
  }
}
