#include "app/autoplayer.h"

#include "app/screen_finger.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/block.h"
#include "game/game_controller.h"
#include "game/player_controller.h"
#include "game/static_manager.h"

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

// The buttons it presses when they show, in this order of preference.
constexpr const char* kButtonsToPress[] = {"Claim Button", "Start Button"};
bool Matches(const Block* block, const PlayerController& character) {
  return block != nullptr && block->CurrLayerCake() &&
         IsCharacterColour(*block->CurrLayerCake(), character.CurrMaterial);
}

}  // namespace

// A button that has fully appeared: shown, taking touches, at its full size, and on top.
bool Autoplayer::PressButtons(Engine::FrontEnd& host, Engine::UI::UIRaycaster& ui) {
  for (const char* name : kButtonsToPress) {
    for (Engine::UI::Button* button : ui.GetGameObject().GetComponentsInChildren<Engine::UI::Button>()) {
      Engine::GameObject& object = button->GetGameObject();
      if (object.Name() != name || !button->interactable) continue;
      const Engine::Vector3 scale = object.GetTransform().LocalScale();
      const Engine::UI::GroupState state = Engine::UI::EffectiveGroupState(object);
      if (scale.x < 0.99f || state.alpha < 0.99f || !state.interactable || !state.blocksRaycasts) continue;
      const auto* rect = object.GetComponent<Engine::UI::RectTransform>();
      if (rect == nullptr) continue;
      const Engine::UI::Vector2 centre = rect->WorldRect().Center();
      if (ui.Raycast(centre) != &object) continue;
      const Engine::UI::Vector2 screen = ui.Canvas().CanvasToScreen(centre);
      QueueFinger(host, true, {screen.x, screen.y});
      releasing_ = true;
      pressed_ = {screen.x, screen.y};
      return true;
    }
  }
  return false;
}

void Autoplayer::BeforeFrame(Engine::FrontEnd& host) {
  Engine::UI::UIRaycaster* ui = host.Interface();
  if (releasing_) {
    QueueFinger(host, false, pressed_);
    releasing_ = false;
    return;
  }
  const StaticManager* state = StaticManager::instance.Get();
  const bool playing = state != nullptr && state->gameStatus == GameStatus::Ride;
  if (!playing) {
    if (holding_) QueueFinger(host, false, LowerMiddle(ui));
    holding_ = false;
    if (ui != nullptr) PressButtons(host, *ui);
    return;
  }
  Play(host);
}

void Autoplayer::Play(Engine::FrontEnd& host) {
  const GameController* controller = GameController::Instance.Get();
  const PlayerController* character = controller ? controller->CurrPlayerController.Get() : nullptr;
  const double now = Engine::Time::UnscaledTime();
  // It taps where a finger lands unnamed: clear of the HUD's controls.
  const ScreenPoint at = LowerMiddle(host.Interface());
  if (character == nullptr || GameController::IsWin) {
    if (holding_) QueueFinger(host, false, at);
    holding_ = false;
    return;
  }
  // The first level's hint froze the game: a tap goes on.
  if (Engine::Time::TimeScale() == 0.0f) {
    QueueFinger(host, !holding_, at);
    holding_ = !holding_;
    return;
  }
  const Block* next = NextBlock(*controller);
  if (!holding_) {
    if (character->IsInputArmed() && Matches(next, *character)) {
      QueueFinger(host, true, at);
      holding_ = true;
      pressedAt_ = now;
    }
    return;
  }
  // A charge breaks through anything until it ends by itself; otherwise let go before a new colour.
  const bool keepGoing = PlayerController::IsCharge || next == nullptr || Matches(next, *character);
  if (!keepGoing && now - pressedAt_ >= kShortestHold) {
    QueueFinger(host, false, at);
    holding_ = false;
  }
}
