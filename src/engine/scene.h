#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio_output.h"
#include "engine/frame_order.h"
#include "engine/game_object.h"
#include "engine/haptics.h"
#include "engine/input.h"
#include "engine/key_value_store.h"
#include "engine/physics_world.h"
#include "engine/prefab.h"
#include "engine/render_registry.h"
#include "engine/routine.h"
#include "engine/tween_scheduler.h"

namespace Engine {

// What the scene is given by the front end that runs it.
struct SceneServices {
  KeyValueStore& store;
  Haptics& haptics;
  AudioOutput& audio;
};

// Owns every game object of the running game and drives them through the frame order.
class Scene {
 public:
  explicit Scene(SceneServices services);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene being run (the most recently created one that still exists).
  static Scene& Current();
  static bool HasCurrent();

  KeyValueStore& Store() const { return services_.store; }
  Haptics& GetHaptics() const { return services_.haptics; }
  AudioOutput& Audio() const { return services_.audio; }
  RoutineScheduler& Routines() { return routines_; }
  TweenScheduler& Tweens() { return tweens_; }
  PhysicsWorld& Physics() { return physics_; }
  Input& GetInput() { return input_; }
  RenderRegistry& Rendering() { return rendering_; }

  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

  // Destruction takes effect in the frame's Destruction phase.
  void Destroy(GameObject* object);
  // Runs the Destruction phase now (for work done outside a frame).
  void FlushDestroyed();

  // Objects built inside a construction get Awake/OnEnable together when the outermost one ends.
  class Construction {
   public:
    explicit Construction(Scene& scene);
    ~Construction();
    Construction(const Construction&) = delete;
    Construction& operator=(const Construction&) = delete;

   private:
    Scene& scene_;
  };
  bool IsConstructing() const { return constructionDepth_ > 0; }

  // Clones a template at a world position and rotation, optionally under a parent.
  template <class T>
  T* Instantiate(const Prefab<T>& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    Construction construction(*this);
    T* root = BuildRoot(prefab);
    Transform& transform = root->GetGameObject().GetTransform();
    transform.SetParent(parent, false);
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    return root;
  }

  // Clones a template under a parent, keeping the template's placement relative to it.
  template <class T>
  T* Instantiate(const Prefab<T>& prefab, Transform* parent) {
    Construction construction(*this);
    T* root = BuildRoot(prefab);
    root->GetGameObject().GetTransform().SetParent(parent, false);
    return root;
  }

  // Work of a phase that an engine system or front end provides (input, physics, tweens, render).
  void AttachPhase(FramePhase phase, std::function<void()> work);

  // One frame of the given length in seconds, through every phase of kFrameOrder.
  void Frame(float unscaledDeltaTime);

  // The length of the frames a front end's time is run in: the physics step, so that each frame
  // of the game has one step of physics (at time scale 1).
  static constexpr float kFixedFrameTime = PhysicsWorld::kFixedDeltaTime;
  static constexpr int kFixedFramesPerSecond = 120;
  static_assert(kFixedFrameTime == 1.0f / kFixedFramesPerSecond);
  // A front end's frame of the given real length (capped as Time caps a frame): its time is added
  // to what earlier ones left over and run as whole frames of kFixedFrameTime, through every phase
  // but Render, with `afterEachFrame` after each; then the Render phase, once. A frame shorter than
  // kFixedFrameTime may run none, a longer one several, so that the game plays the same whatever
  // the front end's frame rate. Returns how many frames ran.
  int Advance(float frameSeconds, const std::function<void()>& afterEachFrame = {});
  // The real time Advance has been given so far, on the clock a front end's events are timed on:
  // fixed frame k holds [k, k + 1) / kFixedFramesPerSecond of it, and its Input phase raises the
  // events timed there (a hair before its end counts as the next, so that the rounding of a time
  // never moves it a frame earlier).
  double AdvancedSeconds() const;

  // Runs the callback on the main thread in the Posted phase of the next frame, before its input;
  // for outside services that answer later, from any thread.
  void Post(std::function<void()> callback);

  std::size_t ObjectCount() const { return objects_.size(); }
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

  // A component of that type on some object, or null: for front ends finding the scene's one
  // camera or canvas. Which one, when there are several, is not fixed: destroying an object moves
  // the last object into its place.
  template <class T>
  T* FindComponent() const {
    for (const auto& object : objects_) {
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  // Engine use (GameObject and Component call these).
  void OnComponentAdded(Component* component, bool updates, bool lateUpdates, bool starts);
  void ActivateComponent(Component& component);
  void DeactivateComponent(Component& component);

 private:
  template <class T>
  T* BuildRoot(const Prefab<T>& prefab) {
    if (!prefab) throw std::invalid_argument("Instantiate was given an empty template");
    T* root = prefab.Build(*this);
    Transform& transform = root->GetGameObject().GetTransform();
    const Placement& placement = prefab.GetPlacement();
    transform.SetLocalPosition(placement.position);
    transform.SetLocalRotation(placement.rotation);
    transform.SetLocalScale(placement.scale);
    return root;
  }

  // One frame through every phase but Render.
  void Simulate(float unscaledDeltaTime);
  void RunPhase(FramePhase phase);
  void RunPosted();
  void RunPendingStarts();
  void RunUpdates(std::vector<Component*>& list, void (Component::*method)());
  void EndConstruction();
  void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
  void DestroyNow(std::vector<GameObject*>& doomed);

  SceneServices services_;
  Scene* previousCurrent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> collectStack_;
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<Component*> pendingStarts_;
  std::vector<Component*> constructed_;
  std::vector<GameObject*> destroyQueue_;
  std::array<std::vector<std::function<void()>>, kFramePhaseCount> attached_;
  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
  RoutineScheduler routines_;
  TweenScheduler tweens_;
  PhysicsWorld physics_;
  Input input_;
  RenderRegistry rendering_;
  int constructionDepth_ = 0;
  // Real time that Advance has been given and not yet run as fixed frames.
  double unrunSeconds_ = 0.0;
  std::int64_t fixedFramesRun_ = 0;
  // The Input phase raises the events timed before this.
  double inputDueBefore_ = std::numeric_limits<double>::infinity();
};

// Queues the object (and its children) for destruction at the end of the frame.
void Destroy(GameObject* object);

// The engine's catch for game code: an exception thrown by a callback goes to the engine log and
// ends only that callback, as everywhere in the game.
// `what` names the callback and `object` its game object; the text is built only when logging.
void LogUncaught(const char* what, const std::string& objectName);

template <class F>
void RunGuarded(const char* what, const GameObject& object, F&& callback) {
  try {
    callback();
  } catch (...) {
    LogUncaught(what, object.Name());
  }
}

}  // namespace Engine
