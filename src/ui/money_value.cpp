/*
 * Keeps a label in step with one of two sums, chosen by collectedOnLevel. Start shows the current
 * sum at once and subscribes to the static events; each value change then tweens currentMoney
 * towards Target, and Show writes every step to the label.
 */
#include "ui/money_value.h"

#include <cmath>
#include <string>

#include "engine/scene.h"
#include "game/static_manager.h"

void MoneyValue::Start() {
  StaticManager::onValueChange.Subscribe(this, &MoneyValue::SetMoneyValue);
  StaticManager::onRestart.Subscribe(this, &MoneyValue::Restart);
  currentMoney = Target();
  Show();
}

void MoneyValue::OnDestroy() {
  // The events are static and outlive this component, so both subscriptions from Start are undone
  // here.
  StaticManager::onValueChange.Unsubscribe(this, &MoneyValue::SetMoneyValue);
  StaticManager::onRestart.Unsubscribe(this, &MoneyValue::Restart);
}

int MoneyValue::Target() const {
  if (collectedOnLevel) return StaticManager::moneyCollectedOnLevel;
  const StaticManager* state = StaticManager::instance.Get();
  // Before the manager or its player data exists, the total reads as 0.
  return state != nullptr && state->playerData ? state->playerData->money : 0;
}

void MoneyValue::Show() {
  if (MoneyText) MoneyText->SetText(std::to_string(currentMoney));
}

void MoneyValue::SetMoneyValue() {
  if (collectedOnLevel) {
    const StaticManager* state = StaticManager::instance.Get();
    // The result windows credit the level's coins; the on-level counter keeps its figure then.
    if (state != nullptr && state->gameStatus == GameStatus::Menu) return;
  }
  const Engine::Ref<MoneyValue> self(this);
  GetScene()
      .Tweens()
      .To([self] { return self ? static_cast<float>(self->currentMoney) : 0.0f; },
          [self](float value) {
            // Rounded, not cut off: 9.6 on the way up shows as 10. The next tween starts from this
            // stored figure, so a change in mid-count carries on from what is shown.
            if (self) self->currentMoney = static_cast<int>(std::lround(value));
          },
          static_cast<float>(Target()), duration)
      .SetDelay(delay)
      .OnUpdate([self] {
        if (self) self->Show();
      })
      .SetOwner(*this);
}

void MoneyValue::Restart() {
  if (collectedOnLevel) {
    currentMoney = StaticManager::moneyCollectedOnLevel;
    if (MoneyText) MoneyText->SetText("0");
  } else {
    currentMoney = Target();
  }
}
