#pragma once

#include <utility>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "utils/random_user.h"

namespace Vantor::UI {

struct UserBarSceneValues {
  Engine::Ref<Engine::UI::Image> _flagSprite;
  Engine::Ref<Engine::UI::Label> _username;
};

// One rival's bar: its flag and its name, whole in its label; the label cuts a name wider than
// the bar short with an ellipsis, so every name is drawn at the label's one size.

class UserBar : public Engine::Component, private UserBarSceneValues {
 public:
  using SceneValues = UserBarSceneValues;

  explicit UserBar(SceneValues values) : SceneValues(std::move(values)) {}

  void SetUserBar(const Vantor::Utils::RandomUser& randomUser);
};

}  // namespace Vantor::UI
