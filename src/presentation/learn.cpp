#include "presentation/learn.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "game/game_controller.h"
#include "game/player_controller.h"
#include "game/static_manager.h"
#include "game/structure_layer.h"

Engine::Ref<Learn> Learn::Instance;

void Learn::ResetClassState() { Instance = nullptr; }

void Learn::Start() {
  Instance = this;
  ShowHint(false);
  // Only level 0 teaches; elsewhere the None step also makes Update return early.
  if (StaticManager::levelID != 0) {
    GetGameObject().SetActive(false);
    typeHint = TypeHint::None;
  }
}

// Anything missing on the way to the run's material counts as not over the colour, so callers need
// no checks of their own.
bool Learn::OverOwnColour() const {
  if (!gameController || !playerController || !gameController->CurrStructureLayers) return false;
  const auto& runs = *gameController->CurrStructureLayers;
  const int index = gameController->CurrNumberLayer;
  // Only while the index names a run: past the last one there is nothing to compare.
  if (index < 0 || index >= static_cast<int>(runs.size())) return false;
  const auto& run = runs[static_cast<std::size_t>(index)];
  const auto& cake = run ? run->ChangeLayerInBlock : nullptr;
  return cake && cake->MaterialForPlayer && IsCharacterColour(*cake, playerController->CurrMaterial);
}

void Learn::Update() {
  const StaticManager* state = StaticManager::instance.Get();
  if (state == nullptr) return;
  if (state->gameStatus != GameStatus::Ride) {
    // A level that ends with the hint up, or on its way (the character left its colour and then
    // died), takes the hint with it, so that it never covers a result window.
    if (IsActiveHint && typeHint == TypeHint::Tap) Dismiss();
    return;
  }
  if (!gameController || !gameController->CurrStructureLayers) return;
  if (gameController->CurrNumberLayer >= static_cast<int>(gameController->CurrStructureLayers->size())) return;
  if (typeHint == TypeHint::LetGo || typeHint == TypeHint::None) return;
  if (OverOwnColour()) VerifyHint();
}

void Learn::VerifyHint() {
  // Already set on the frame after the hint was triggered, so the coroutine starts once and later
  // calls only wait for a touch.
  if (IsActiveHint) {
    ActiveGame();
    return;
  }
  IsActiveHint = true;
  if (typeHint != TypeHint::Tap) return;
  if (textInfo) textInfo->SetText(kHintText);
  StartCoroutine(StopTimeGameAndOpenHint(0.5f));
}

Engine::Routine Learn::StopTimeGameAndOpenHint(float timeDelay) {
  co_await Engine::WaitForSeconds{timeDelay};
  // A touch in the wait dismissed the hint already: freezing now would leave nothing to resume.
  if (typeHint != TypeHint::Tap) co_return;
  ShowHint(true);
  // Update looks for the touch only over the character's own colour. If the tower has moved on
  // during the wait, freezing here would leave the game stuck, so the hint shows with time
  // running.
  if (OverOwnColour()) Engine::Time::SetTimeScale(0.0f);
}

void Learn::ActiveGame() {
  if (typeHint != TypeHint::Tap) return;
  if (!GetScene().GetInput().GetPointerDown()) return;
  Dismiss();
}

void Learn::Dismiss() {
  IsActiveHint = false;
  typeHint = TypeHint::HoldIt;
  ShowHint(false);
  Engine::Time::SetTimeScale(1.0f);
}

void Learn::ShowHint(bool shown) {
  if (textInfo) textInfo->SetEnabled(shown);
  if (hintPanel) hintPanel->SetActive(shown);
}
