#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/label.h"

// A coin counter that counts to each new value: the player's total money, or the coins collected
// on the level being played.
class MoneyValue : public Engine::Component {
 public:
  bool collectedOnLevel = false;
  Engine::Ref<Engine::UI::Label> MoneyText;
  float delay = 0.0f;
  float duration = 0.6f;

  void Start() override;
  void OnDestroy() override;

  void SetMoneyValue();
  void Restart();

 private:
  int Target() const;
  void Show();

  int currentMoney = 0;
};
