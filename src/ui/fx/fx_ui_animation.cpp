/*
 * Runs a flight in two nested routines: the outer one, started by Play, waits out the delay, runs
 * the derived class's AnimationRoutine to its end and raises the finished event. Derived flights
 * take their clock from NextTime and their path from PointOnTheWay. Both routines must run on an
 * active object.
 */
#include "ui/fx/fx_ui_animation.h"

#include <algorithm>
#include <utility>

#include "engine/time.h"
#include "presentation/settings_screen.h"

namespace Vantor::UI::FX {

void FXUIAnimation::Awake() { myTransform = &GetTransform(); }

void FXUIAnimation::Play(Engine::Vector3 startPosition, Engine::Ref<Engine::Transform> targetPoint) {
  if (isPlaying()) throw AnimationRunningError("Could not start animation while another one is running");
  flight = StartCoroutine(AnimationRoutineBase(startPosition, std::move(targetPoint)));
}

Engine::Routine FXUIAnimation::AnimationRoutineBase(Engine::Vector3 startPosition,
                                                    Engine::Ref<Engine::Transform> targetPoint) {
  playing = true;
  co_await Engine::WaitForSeconds{animationStartDelay};
  const Engine::RoutineHandle path = StartCoroutine(AnimationRoutine(startPosition, std::move(targetPoint)));
  co_await Engine::WaitForRoutine{path};
  playing = false;
  OnAnimationFinishedEvent.Raise(*this);
}

namespace {
constexpr float kReducedMotionFlight = 0.5f;  // of the flight's length
}  // namespace

float FXUIAnimation::FlightSeconds() const {
  // Reduced motion turns a 1 s flight into 0.5 s; the start delay stays as it is.
  return SettingsScreen::ReducedMotion ? duration * kReducedMotionFlight : duration;
}

float FXUIAnimation::NextTime(float t) const {
  const float sum = t + Engine::Time::DeltaTime() / FlightSeconds();
  // NaN fails this comparison and so gives 1; std::min(sum, 1.0f) would pass the NaN on to the
  // particle's position.
  return sum < 1.0f ? sum : 1.0f;
}

Engine::Vector3 FXUIAnimation::PointOnTheWay(Engine::Vector3 startPosition, Engine::Vector3 targetPosition,
                                             float fraction) {
  return startPosition + (targetPosition - startPosition) * std::clamp(fraction, 0.0f, 1.0f);
}

}  // namespace Vantor::UI::FX
