#pragma once

#include <utility>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"

namespace Vantor::UI {

// The tutorial's hand: it presses, holds while a ring swells under its fingertip, and lets go,
// over and over. It runs on real time, since the game stands frozen while the hint shows.
class TapHoldHand : public Engine::Component {
 public:
  struct SceneValues {
    Engine::Ref<Engine::Transform> hand;
    Engine::Ref<Engine::UI::Image> ring;
  };

  explicit TapHoldHand(SceneValues values) : values_(std::move(values)) {}

  void Update() override;

 private:
  SceneValues values_;
  float seconds_ = 0.0f;
};

}  // namespace Vantor::UI
