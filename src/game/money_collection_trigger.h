#pragma once

#include "engine/collider.h"
#include "engine/component.h"

namespace Vantor::Level {

// A coin in the level: the character picks it up by touching it.
class MoneyCollectionTrigger : public Engine::Component {
 public:
  int moneyCount = 10;

  void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Vantor::Level
