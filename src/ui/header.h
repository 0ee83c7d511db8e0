#pragma once

#include <functional>

#include "engine/easing.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/ui/label.h"

namespace Vantor::UI {

// A result window's header: the level label and the action label slide to their places and
// change colour, the action label half a delay after the level label.
struct Header {
  Engine::Ref<Engine::UI::Label> levelLabel;
  Engine::Ref<Engine::UI::Label> actionLabel;

  struct SceneValues {
    Engine::Color32 fromColorLevelLabel;
    Engine::Color32 fromColorActionLabel;
    Engine::Color32 toColorLevelLabel;
    Engine::Color32 toColorActionLabel;
    Engine::Color32 levelNumberColour{255, 16, 128, 255};
    Engine::Easing ease = Engine::Easing::OutQuad;
    float baseDuration = 0.4f;
    float delay = 0.1f;
  };

  Header() = default;
  Header(Engine::Ref<Engine::UI::Label> level, Engine::Ref<Engine::UI::Label> action, const SceneValues& values);

  // Takes the labels' start places. They are kept as local positions: the canvas changes size
  // with the window, and a place taken on one canvas would be wrong on the next.
  void Init();
  void ResetValues();
  // "LEVEL" and the number in the game's pink (the colour tag is left open on purpose).
  void ShowLevel(int level);
  void PlayAnimation(std::function<void()> onCompleted);

 private:
  Engine::Color32 _fromColorLevelLabel;
  Engine::Color32 _fromColorActionLabel;
  Engine::Color32 _toColorLevelLabel;
  Engine::Color32 _toColorActionLabel;
  Engine::Color32 _levelNumberColour;
  Engine::Easing _ease = Engine::Easing::OutQuad;
  float _baseDuration = 0.4f;
  float _delay = 0.1f;
  Engine::Vector3 _startLevelLabelPos;
  Engine::Vector3 _startActionLabelPos;
};

}  // namespace Vantor::UI
