/*
 * Answers a component's questions through its game object and carries out enabling and routine
 * calls through the scene. Nearly everything here needs gameObject_ to be set, so a component's
 * constructor cannot use it.
 */
#include "engine/component.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace Engine {

Component::~Component() = default;

const LifetimeToken& Component::Life() const { return gameObject_->Life(); }

bool Component::IsAlive() const { return gameObject_->IsAlive(); }

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

Scene& Component::GetScene() const { return gameObject_->GetScene(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Only the flag changes while the component is not awoken, its object is inactive or the scene
  // is constructing; no callback runs from here.
  if (!awoken_ || !gameObject_->ActiveInHierarchy() || GetScene().IsConstructing()) return;
  if (enabled) {
    GetScene().ActivateComponent(*this);
  } else if (toldEnabled_) {
    // Cleared before the callback, so a change made inside OnDisable does not call it a second
    // time.
    toldEnabled_ = false;
    RunGuarded("OnDisable", *gameObject_, [&] { OnDisable(); });
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // Only the object's activity counts: a disabled component on an active object can still start
  // routines. A refusal returns an empty handle.
  if (!gameObject_->ActiveInHierarchy()) {
    Log::Error("A routine cannot start on " + gameObject_->Name() + ": the object is inactive");
    return {};
  }
  return GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) { GetScene().Routines().Stop(handle.State()); }

void Component::StopAllCoroutines() { GetScene().Routines().StopAllOf(*this); }

}  // namespace Engine
