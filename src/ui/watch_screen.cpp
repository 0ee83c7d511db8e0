/*
 * Switches the list's panel on and off with a click sound, and passes a chosen row to the `watch`
 * callback.
 */
#include "ui/watch_screen.h"

#include "engine/game_object.h"
#include "presentation/sound_manager.h"

namespace Vantor::UI {

namespace {

void PlayClick() {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayButtonMusic();
}

}  // namespace

void WatchScreen::Open() {
  PlayClick();
  GetGameObject().SetActive(true);
}

void WatchScreen::Close() {
  GetGameObject().SetActive(false);
  PlayClick();
}

void WatchScreen::Choose(std::size_t row) {
  // Closes first, so the panel is already inactive when the callback runs.
  Close();
  if (watch) watch(row);
}

bool WatchScreen::IsOpen() const { return GetGameObject().ActiveSelf(); }

}  // namespace Vantor::UI
