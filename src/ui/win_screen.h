#pragma once

#include <functional>
#include <vector>

#include "engine/object.h"
#include "engine/ui/button.h"
#include "ui/canvas_group_window.h"
#include "ui/end_game_stars.h"
#include "ui/header.h"
#include "ui/reward.h"

namespace Vantor::UI {

// The win window: header, reward panel with confetti and flying coins, the count-up of the
// level's coins, and the claim button that moves on to the next level.
class WinScreen : public CanvasGroupWindow {
 public:
  struct Parts {
    Engine::Ref<Engine::UI::Button> claimButton;
    Header header;
    Reward reward;
  };

  WinScreen(CanvasGroupWindow::SceneValues window, Parts parts);

  std::vector<EndGameStars> endGameStars;

  void Awake() override;
  void ShowWindow(std::function<void()> onCompleted) override;
  using CanvasGroupWindow::HideWindow;
  void HideWindow() override;
  // The game is closing while the window shows a win not claimed yet: the win is saved as its
  // claim would save it, coins and next level.
  void KeepUnclaimedWin();

 private:
  void CreditCoins();
  void OnShown();
  void ClaimCoins();
  void SetEarnings(int moneyValue, float multiplier);
  void Claim();

  Engine::Ref<Engine::UI::Button> claimButton;
  Header _header;
  Reward _reward;
  bool awaitingClaim_ = false;
  bool coinsCredited_ = false;
};

}  // namespace Vantor::UI
