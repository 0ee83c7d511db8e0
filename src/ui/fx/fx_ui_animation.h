#pragma once

#include <stdexcept>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/transform.h"

namespace Vantor::UI::FX {

// Play was called on an animation whose flight is still running.
class AnimationRunningError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The flight's values set in the scene; derived flights read them.
struct FXUIAnimationSceneValues {
  // Seconds from the end of the start delay to arrival; expected above 0.
  float duration = 1.0f;
  // Seconds between Play and the first movement.
  float animationStartDelay = 0.25f;
};

// Flies an interface particle from a start point to a target transform on the canvas over
// `duration`, after a start delay, then raises OnAnimationFinishedEvent. Derived classes say where
// the particle is at each moment of the flight.
class FXUIAnimation : public Engine::Component, protected FXUIAnimationSceneValues {
 public:
  using SceneValues = FXUIAnimationSceneValues;

  // Raised once at the end of each flight, after isPlaying has turned false, so a handler may
  // start the next flight.
  Engine::Event<FXUIAnimation&> OnAnimationFinishedEvent;

  void Awake() override;

  // Starts a flight from startPosition (canvas units) to targetPoint's current position. Throws
  // AnimationRunningError while a flight is running; that flight goes on undisturbed.
  void Play(Engine::Vector3 startPosition, Engine::Ref<Engine::Transform> targetPoint);

  // From Play until just before the finished event. A flight cut short by switching the object off
  // has no routine left and is not playing, so the particle can fly again.
  bool isPlaying() const { return playing && flight.IsRunning(); }

 protected:
  explicit FXUIAnimation(SceneValues values) : SceneValues(values) {}

  // The flight itself, one step per frame, the first at once; it moves myTransform.
  virtual Engine::Routine AnimationRoutine(Engine::Vector3 startPosition,
                                           Engine::Ref<Engine::Transform> targetPoint) = 0;

  // The flight's normalised time one frame of scaled time after t: it stops at 1, also when the
  // step is not a number (a duration of 0 in a frame of 0 s).
  float NextTime(float t) const;
  // The flight's length: `duration`, or half of it with reduced motion.
  float FlightSeconds() const;
  // That fraction of the way from the start to the target, the fraction held to 0..1.
  static Engine::Vector3 PointOnTheWay(Engine::Vector3 startPosition, Engine::Vector3 targetPosition, float fraction);

  Engine::Transform* myTransform = nullptr;

 private:
  Engine::Routine AnimationRoutineBase(Engine::Vector3 startPosition, Engine::Ref<Engine::Transform> targetPoint);

  bool playing = false;
  Engine::RoutineHandle flight;
};

}  // namespace Vantor::UI::FX
