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

// Base of every behaviour placed on a game object. The engine calls the lifecycle methods as
// written below them, in the frame order of frame_order.h; a component overrides the ones it
// needs. A component lives and dies with its game object, so it shares the object's lifetime token.
class Component {
 public:
  // What the physics world finds on an object without a cast: a shape, a moving body, or neither.
  enum class PhysicsRole : unsigned char { None, Shape, Body };

  Component() = default;
  explicit Component(PhysicsRole role) : physicsRole_(role) {}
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

  PhysicsRole GetPhysicsRole() const { return physicsRole_; }

  // Runs the routine's first step now; later steps run in the routine phase of each frame.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Lifecycle. Public so that the engine can tell at compile time which ones a type overrides:
  // only components overriding Update, LateUpdate or Start are walked each frame.
  //  Awake      once, the first time its object is active in the hierarchy (at AddComponent, at a
  //             later activation, or when the construction that built it ends), enabled or not.
  //  OnEnable   after Awake, and each time it becomes active and enabled again (SetActive,
  //             SetParent, SetEnabled); never twice without an OnDisable between.
  //  Start      once, before its first Update, in the next Input or Update phase it is active and
  //             enabled in (frame_order.h).
  //  OnDisable  each time it stops being active and enabled, and before OnDestroy; only after an
  //             OnEnable. Deactivating its object (not SetEnabled) also stops its routines.
  //  OnDestroy  once, for an awoken component, in the Destruction phase of the frame its object
  //             was destroyed in (or when the scene ends); handles test false once all of that
  //             flush's have run.
  // A callback may change the tree while the engine walks it. SetActive, SetParent and SetEnabled
  // take effect at once: a whole subtree takes its new state before any of its callbacks run, and
  // a change made by one of them cancels the calls still due for the old state. AddComponent on an
  // active object runs Awake and OnEnable at once (outside a construction). Destroy is queued: the
  // object is walked until the Destruction phase, and one destroyed from an OnDestroy goes in the
  // same flush. Components added during an Update or LateUpdate walk wait for the next one; Starts
  // added during a Start pass run in that pass.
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
  bool destroyCallback_ = true;    // overrides OnDestroy
  PhysicsRole physicsRole_ = PhysicsRole::None;
  bool startQueued_ = false;
  bool toldEnabled_ = false;  // OnEnable has run and OnDisable not since: each runs only in turn
  std::vector<std::weak_ptr<RoutineState>> routines_;
};

}  // namespace Engine
