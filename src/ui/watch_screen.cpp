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
  Close();
  if (!watch) return;
  // A copy: playing the run may take this scene down, and this component with it.
  const std::function<void(std::size_t)> play = watch;
  play(row);
}

bool WatchScreen::IsOpen() const { return GetGameObject().ActiveSelf(); }

}  // namespace Vantor::UI
