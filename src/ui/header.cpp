/*
 * Animates two labels by tweens on the level label's scene. Init records the start places,
 * ResetValues puts the labels back there in their start colours, and PlayAnimation moves and
 * recolours them from wherever they stand. Init therefore has to come before ResetValues, and
 * before the first PlayAnimation moves the labels.
 */
#include "ui/header.h"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/scene.h"

namespace Vantor::UI {
namespace {

Engine::Tween ColourTo(Engine::UI::Label& label, Engine::Color32 to, float duration) {
  // Captured by value and tested on each call, so a tween that outlives the label does nothing.
  const Engine::Ref<Engine::UI::Label> target(&label);
  return label.GetScene()
      .Tweens()
      .To([target] { return target ? target->color : Engine::Color{}; },
          [target](Engine::Color value) {
            if (target) target->color = value;
          },
          to.ToColor(), duration)
      .SetOwner(label);
}

}  // namespace

Header::Header(Engine::Ref<Engine::UI::Label> level, Engine::Ref<Engine::UI::Label> action, const SceneValues& values)
    : levelLabel(std::move(level)),
      actionLabel(std::move(action)),
      _fromColorLevelLabel(values.fromColorLevelLabel),
      _fromColorActionLabel(values.fromColorActionLabel),
      _toColorLevelLabel(values.toColorLevelLabel),
      _toColorActionLabel(values.toColorActionLabel),
      _levelNumberColour(values.levelNumberColour),
      _ease(values.ease),
      _baseDuration(values.baseDuration),
      _delay(values.delay) {}

void Header::Init() {
  // Taken after an animation, this would record the end place, with x at 0, as the start.
  if (levelLabel) _startLevelLabelPos = levelLabel->GetTransform().LocalPosition();
  if (actionLabel) _startActionLabelPos = actionLabel->GetTransform().LocalPosition();
}

void Header::ResetValues() {
  if (levelLabel) {
    levelLabel->GetTransform().SetLocalPosition(_startLevelLabelPos);
    levelLabel->color = _fromColorLevelLabel.ToColor();
  }
  if (actionLabel) {
    actionLabel->GetTransform().SetLocalPosition(_startActionLabelPos);
    actionLabel->color = _fromColorActionLabel.ToColor();
  }
}

void Header::ShowLevel(int level) {
  if (!levelLabel) return;
  const Engine::Color32 number = _levelNumberColour;
  // Two hex digits per channel, alpha left out: 255, 16, 128 at level 7 gives "LEVEL
  // <color=#FF1080>  7".
  levelLabel->SetText(fmt::format("LEVEL <color=#{:02X}{:02X}{:02X}>  {}", number.r, number.g, number.b, level));
}

void Header::PlayAnimation(std::function<void()> onCompleted) {
  // With either label absent nothing is animated and onCompleted is not called.
  if (!levelLabel || !actionLabel) return;
  Engine::TweenScheduler& tweens = levelLabel->GetScene().Tweens();
  tweens.LocalMoveX(levelLabel->GetTransform(), 0.0f, _baseDuration).SetDelay(_delay).SetEase(_ease);
  tweens.LocalMoveX(actionLabel->GetTransform(), 0.0f, _baseDuration).SetDelay(_delay * 1.5f).SetEase(_ease);
  ColourTo(*levelLabel, _toColorLevelLabel, _baseDuration).SetDelay(_delay).SetEase(_ease);
  // The action label's tweens end last: with a delay of 0.1 and a duration of 0.4 they finish at
  // 0.55 s, the level label's at 0.5 s. The callback hangs on this one.
  Engine::Tween last =
      ColourTo(*actionLabel, _toColorActionLabel, _baseDuration).SetDelay(_delay * 1.5f).SetEase(_ease);
  if (onCompleted) last.OnComplete(std::move(onCompleted));
}

}  // namespace Vantor::UI
