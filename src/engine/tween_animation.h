#pragma once

#include <functional>
#include <optional>

#include "engine/component.h"
#include "engine/easing.h"
#include "engine/math_types.h"
#include "engine/tween.h"

namespace Engine {

// What a tween animation moves.
enum class TweenAnimationTarget {
  Value,          // a float, through the getter and setter (from and to use x)
  LocalScale,     // its own transform's
  LocalPosition,  // its own transform's
};

// A tween set up in the scene: it plays from `from` to `to` when told, and can be played again.
// Restart, then Rewind, then Play runs it again from its beginning, delay included.
class TweenAnimation : public Component {
 public:
  struct SceneValues {
    TweenAnimationTarget target = TweenAnimationTarget::LocalScale;
    std::function<float()> getter;
    std::function<void(float)> setter;
    // Absent: the value found the first time it is played or rewound, kept for later plays.
    std::optional<Vector3> from;
    Vector3 to{1.0f, 1.0f, 1.0f};
    float duration = 1.0f;
    float delay = 0.0f;
    Easing easing = kDefaultEasing;
    bool ignoreTimeScale = false;
    bool autoPlay = false;  // plays at Start
  };

  explicit TweenAnimation(SceneValues values);

  void Start() override;

  // Back to the start value and playing from the beginning.
  void Restart();
  // Back to the start value, not playing.
  void Rewind();
  // Plays from the beginning when rewound (or never played); does nothing while playing or once
  // complete.
  void Play();

  bool IsPlaying() const { return tween_.IsRunning(); }
  bool IsComplete() const { return complete_; }
  const SceneValues& Values() const { return values_; }

 private:
  Vector3 Read() const;
  void Write(Vector3 value);
  Vector3 StartValue();
  void Begin();

  SceneValues values_;
  std::optional<Vector3> start_;
  Tween tween_;
  bool complete_ = false;
};

}  // namespace Engine
