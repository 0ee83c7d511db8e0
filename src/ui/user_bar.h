#pragma once

#include <cstddef>
#include <string>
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

// One rival's bar: its flag and its name. Every name is drawn at its label's one size: a name
// longer than the bar holds is cut, and an ellipsis says so.
inline constexpr std::size_t kShownNameLettersAtMost = 10;
std::string ShownName(const std::string& name);

class UserBar : public Engine::Component, private UserBarSceneValues {
 public:
  using SceneValues = UserBarSceneValues;

  explicit UserBar(SceneValues values) : SceneValues(std::move(values)) {}

  void SetUserBar(const Vantor::Utils::RandomUser& randomUser);
};

}  // namespace Vantor::UI
