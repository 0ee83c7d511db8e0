#pragma once

#include <functional>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/canvas_group_window.h"
#include "ui/header.h"

namespace Vantor::UI {

// The lose window: header, a skull fading in, the level's coins and the claim button that plays
// the level again.
class LoseScreen : public CanvasGroupWindow {
 public:
  struct Parts {
    Engine::Ref<Engine::UI::Button> claimButton;
    Header header;
    Engine::Ref<Engine::UI::Image> skullImage;
    Engine::Ref<Engine::UI::Label> coinsLabel;
  };

  LoseScreen(CanvasGroupWindow::SceneValues window, Parts parts);

  void Awake() override;
  void ShowWindow(std::function<void()> onCompleted) override;
  using CanvasGroupWindow::HideWindow;
  void HideWindow() override;

 private:
  void OnShown();
  void ShowSkullWithClaimButton();
  // The window's cue, as the skull comes up: by then the death's buzz has died away.
  Engine::Routine SoundWithTheSkull();
  void Claim();

  Engine::Ref<Engine::UI::Button> claimButton;
  Header _header;
  Engine::Ref<Engine::UI::Image> skullImage;
  Engine::Ref<Engine::UI::Label> coinsLabel;
};

}  // namespace Vantor::UI
