#pragma once

#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"

namespace Engine {

class Collider;
class GameObject;
class Scene;
class Transform;
struct Collision;

// Base of every behaviour placed on a game object. The engine calls the lifecycle methods in the
// order documented in frame_order.h; a component overrides the ones it needs. A component lives
// and dies with its game object, so it shares the object's lifetime token.
class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const LifetimeToken& Life() const;
  bool IsAlive() const;

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;
  Scene& GetScene() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Runs the routine's first step now; later steps run in the routine phase of each frame.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Lifecycle. Public so that the engine can tell at compile time which ones a type overrides.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  // Physics, dispatched after each fixed step: a contact begins, a contact goes on, a trigger is entered.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class RoutineScheduler;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool wantsStart_ = false;
  bool activityCallbacks_ = true;  // overrides OnEnable or OnDisable
  bool startQueued_ = false;
  bool toldEnabled_ = false;  // OnEnable has run and OnDisable not since: each runs only in turn
  std::vector<std::weak_ptr<RoutineState>> routines_;
};

}  // namespace Engine
