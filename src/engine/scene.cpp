/*
 * Builds game objects, runs their callbacks in frame order and frees them. A component is woken
 * when its construction ends, or at once outside one; it is then told it is enabled, queued for
 * Start and updated each frame while active. Frame runs one step of a given length, while Advance
 * cuts real time into fixed steps and renders once; both go through Simulate and RunPhase.
 * Destroying only queues an object: FlushDestroyed gathers whole subtrees and DestroyNow ends
 * them. The component lists hold bare pointers into objects_, so they must be purged before an
 * object is freed.
 */
#include "engine/scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/log.h"
#include "engine/time.h"

namespace Engine {
namespace {

Scene* currentScene = nullptr;

}  // namespace

// The bare throw raises the exception being handled again to learn its type, so this may only be
// called inside a catch block; elsewhere it would end the program.
void LogUncaught(const char* what, const std::string& objectName) {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(fmt::format("{} (uncaught in {} of {})", e.what(), what, objectName));
  } catch (...) {
    Log::Error(fmt::format("An unknown error (uncaught in {} of {})", what, objectName));
  }
}

void Destroy(GameObject* object) {
  if (object != nullptr) object->GetScene().Destroy(object);
}

Scene::Scene(SceneServices services) : services_(services), previousCurrent_(currentScene) {
  currentScene = this;
  Time::Reset();
}

// Only roots are collected from, since CollectSubtree brings in their children; starting from each
// object would list children twice.
Scene::~Scene() {
  std::vector<GameObject*> everything;
  for (const auto& object : objects_) {
    if (object->GetTransform().Parent() == nullptr) CollectSubtree(*object, everything);
  }
  DestroyNow(everything);
  if (currentScene == this) currentScene = previousCurrent_;
}

Scene& Scene::Current() {
  if (currentScene == nullptr) throw std::logic_error("No scene is running");
  return *currentScene;
}

bool Scene::HasCurrent() { return currentScene != nullptr; }

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* object = owned.get();
  // The object's place in objects_, kept current so that DestroyNow can remove it without a
  // search.
  object->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent != nullptr) object->GetTransform().SetParent(parent, false);
  return object;
}

Scene::Construction::Construction(Scene& scene) : scene_(scene) { ++scene_.constructionDepth_; }

Scene::Construction::~Construction() {
  // Only the outermost construction activates: an Instantiate inside another takes the depth from
  // 1 to 2 and back to 1, and its components wait.
  if (--scene_.constructionDepth_ == 0) scene_.EndConstruction();
}

void Scene::EndConstruction() {
  // Taken out first: an Awake may build more. The list's room is kept for the next construction
  // (a tower's blocks are one construction each).
  std::vector<Component*> built;
  built.swap(constructed_);
  for (Component* component : built) {
    if (component->IsAlive() && component->GetGameObject().ActiveInHierarchy()) ActivateComponent(*component);
  }
  if (constructed_.empty()) {
    built.clear();
    constructed_.swap(built);
  }
}

void Scene::OnComponentAdded(Component* component, bool updates, bool lateUpdates, bool starts) {
  component->wantsStart_ = starts;
  // Without a Start to wait for it counts as started, or RunUpdates would skip it for good.
  if (!starts) component->started_ = true;
  if (updates) updaters_.push_back(component);
  if (lateUpdates) lateUpdaters_.push_back(component);
  if (IsConstructing()) {
    constructed_.push_back(component);
  } else if (component->GetGameObject().ActiveInHierarchy()) {
    ActivateComponent(*component);
  }
}

void Scene::ActivateComponent(Component& component) {
  // Most components on shown and hidden objects have nothing to be told.
  if (component.awoken_ && !component.activityCallbacks_ && component.started_) return;
  const GameObject& object = component.GetGameObject();
  if (!component.awoken_) {
    // Set before the call, so that an Awake that leads back here does not run a second time.
    component.awoken_ = true;
    RunGuarded("Awake", object, [&] { component.Awake(); });
  }
  // Asked after Awake, which may have disabled the component. toldEnabled_ pairs each OnEnable
  // with one OnDisable.
  if (!component.IsActiveAndEnabled() || component.toldEnabled_) return;
  component.toldEnabled_ = true;
  RunGuarded("OnEnable", object, [&] { component.OnEnable(); });
  // Queued once only: a component disabled before its Start stays in pendingStarts_ until it is
  // active again.
  if (component.wantsStart_ && !component.started_ && !component.startQueued_) {
    component.startQueued_ = true;
    pendingStarts_.push_back(&component);
  }
}

void Scene::DeactivateComponent(Component& component) {
  if (!component.awoken_) return;
  if (component.toldEnabled_) {
    component.toldEnabled_ = false;
    if (component.activityCallbacks_) {
      RunGuarded("OnDisable", component.GetGameObject(), [&] { component.OnDisable(); });
    }
  }
  if (!component.routines_.empty()) routines_.StopAllOf(component);
}

// Attached work runs after the engine's own work of that phase, in the order attached. It must not
// attach more to the phase it is running in, as RunPhase is walking that list.
void Scene::AttachPhase(FramePhase phase, std::function<void()> work) {
  attached_[static_cast<std::size_t>(phase)].push_back(std::move(work));
}

void Scene::Post(std::function<void()> callback) {
  const std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(callback));
}

void Scene::Frame(float unscaledDeltaTime) {
  Simulate(unscaledDeltaTime);
  RunPhase(FramePhase::Render);
}

int Scene::Advance(float frameSeconds, const std::function<void()>& afterEachFrame) {
  // What is left over once as many fixed frames as fit have run is carried to the next frame,
  // unless it is only the rounding of frame times that are whole numbers of fixed frames (1/20 s
  // in floats is a hair short of six frames of 1/120 s in floats).
  constexpr double kRounding = 1e-6;
  // Front ends time their events in whole microseconds from their frame's start: a time meant for
  // the very start of a fixed frame may come out up to half a microsecond before it.
  constexpr double kEventRounding = 0.5e-6;
  // A frame time that is not finite counts as none, as one NaN would otherwise stay in the sum.
  unrunSeconds_ += std::isfinite(frameSeconds) ? std::clamp(frameSeconds, 0.0f, Time::kMaximumDeltaTime) : 0.0f;
  int frames = 0;
  while (unrunSeconds_ + kRounding >= kFixedFrameTime) {
    // The end of the frame about to run. For the first it is 1/120 s less half a microsecond,
    // about 0.0083328 s, so an event stamped 0.008333 s goes to the second frame.
    inputDueBefore_ = static_cast<double>(fixedFramesRun_ + 1) / kFixedFramesPerSecond - kEventRounding;
    Simulate(kFixedFrameTime);
    unrunSeconds_ -= kFixedFrameTime;
    ++fixedFramesRun_;
    ++frames;
    if (afterEachFrame) afterEachFrame();
  }
  // Back to no limit, so that a plain Frame raises all waiting input.
  inputDueBefore_ = std::numeric_limits<double>::infinity();
  // Also clears the slightly negative rest that kRounding allows.
  if (unrunSeconds_ < kRounding) unrunSeconds_ = 0.0;
  RunPhase(FramePhase::Render);
  return frames;
}

double Scene::AdvancedSeconds() const {
  // Whole frames are counted as an integer, so rounding does not build up over a long run.
  return static_cast<double>(fixedFramesRun_) / kFixedFramesPerSecond + unrunSeconds_;
}

void Scene::Simulate(float unscaledDeltaTime) {
  Time::BeginFrame(unscaledDeltaTime);
  for (FramePhase phase : kFrameOrder) {
    if (phase != FramePhase::Render) RunPhase(phase);
  }
}

void Scene::RunPosted() {
  std::vector<std::function<void()>> due;
  {
    const std::lock_guard lock(postedMutex_);
    // Taken out under the lock but run without it: a callback may then Post again without
    // deadlock, and its new callback waits for the next frame.
    due.swap(posted_);
  }
  for (const auto& callback : due) {
    try {
      callback();
    } catch (...) {
      LogUncaught("a posted callback", "the scene");
    }
  }
}

void Scene::RunPhase(FramePhase phase) {
  if (phase == FramePhase::Posted) RunPosted();
  // Starts run before both phases, so that what an input handler creates is started before its
  // first Update.
  if (phase == FramePhase::Input || phase == FramePhase::Update) RunPendingStarts();
  if (phase == FramePhase::Input) input_.Dispatch(inputDueBefore_);
  if (phase == FramePhase::FixedPhysics) physics_.Simulate(Time::DeltaTime());
  if (phase == FramePhase::Update) RunUpdates(updaters_, &Component::Update);
  if (phase == FramePhase::Routines) routines_.Step();
  if (phase == FramePhase::Tweens) tweens_.Step(Time::DeltaTime(), Time::UnscaledDeltaTime());
  if (phase == FramePhase::LateUpdate) RunUpdates(lateUpdaters_, &Component::LateUpdate);
  if (phase == FramePhase::Destruction) FlushDestroyed();
  for (const auto& work : attached_[static_cast<std::size_t>(phase)]) work();
}

void Scene::RunPendingStarts() {
  // Starts may create objects whose own Start then runs in the same pass.
  std::vector<Component*> waiting;
  // By index, as a Start may lengthen the list and move its storage.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* component = pendingStarts_[i];
    if (!component->IsAlive() || component->started_) continue;
    if (!component->IsActiveAndEnabled()) {
      waiting.push_back(component);
      continue;
    }
    component->started_ = true;
    RunGuarded("Start", component->GetGameObject(), [&] { component->Start(); });
  }
  pendingStarts_ = std::move(waiting);
}

void Scene::RunUpdates(std::vector<Component*>& list, void (Component::*method)()) {
  // The count is fixed first: components added during the pass wait for the next one. Nothing in
  // the pass may call FlushDestroyed, which shortens the list.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = list[i];
    if (!component->started_ || !component->IsActiveAndEnabled()) continue;
    try {
      (component->*method)();
    } catch (...) {
      LogUncaught(method == &Component::Update ? "Update" : "LateUpdate", component->GetGameObject().Name());
    }
  }
}

void Scene::Destroy(GameObject* object) {
  if (object == nullptr || !object->IsAlive() || object->destroyQueued_) return;
  object->destroyQueued_ = true;
  destroyQueue_.push_back(object);
  // Bodies leave the physics at once, not in the Destruction phase.
  physics_.RemoveBodiesOf(*object);
}

// Lists parents before their children. Children are pushed in reverse to come out in order: a root
// with A and B, where A holds C, gives root, A, C, B.
void Scene::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  // One stack for every call: a tower's teardown collects thousands of small subtrees.
  std::vector<GameObject*>& stack = collectStack_;
  stack.assign(1, &root);
  while (!stack.empty()) {
    GameObject* object = stack.back();
    stack.pop_back();
    out.push_back(object);
    const auto& children = object->GetTransform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      GameObject& child = (*it)->GetGameObject();
      // Marks the child as going, so a later Destroy of it does nothing.
      child.destroyQueued_ = true;
      stack.push_back(&child);
    }
  }
}

void Scene::FlushDestroyed() {
  // Repeats because an OnDisable or OnDestroy may queue further objects.
  while (!destroyQueue_.empty()) {
    std::vector<GameObject*> queued = std::move(destroyQueue_);
    destroyQueue_.clear();
    std::vector<GameObject*> doomed;
    for (GameObject* object : queued) {
      // An object queued together with one of its ancestors is already part of that subtree.
      bool ancestorAlsoGoes = false;
      for (const Transform* up = object->GetTransform().Parent(); up != nullptr && !ancestorAlsoGoes;
           up = up->Parent()) {
        // With a parent and its child both queued, only the parent is collected from. An object
        // listed twice would be freed twice.
        ancestorAlsoGoes = up->GetGameObject().destroyQueued_;
      }
      if (!ancestorAlsoGoes) CollectSubtree(*object, doomed);
    }
    DestroyNow(doomed);
  }
}

// The order matters: callbacks run while all the doomed are still alive, then all are marked dead,
// then lists and surviving parents drop them, and only then is memory freed.
void Scene::DestroyNow(std::vector<GameObject*>& doomed) {
  for (GameObject* object : doomed) {
    // By index: an OnDestroy may add a component, which is then ended in its turn.
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
      Component& component = *object->components_[i];
      // A component that never had Awake gets no closing callbacks either.
      if (!component.awoken_) continue;
      if (component.toldEnabled_) {
        component.toldEnabled_ = false;
        RunGuarded("OnDisable", *object, [&] { component.OnDisable(); });
      }
      if (component.destroyCallback_) RunGuarded("OnDestroy", *object, [&] { component.OnDestroy(); });
      if (!component.routines_.empty()) routines_.StopAllOf(component);
    }
  }
  for (GameObject* object : doomed) {
    object->MarkDestroyed();
  }
  auto dead = [](Component* component) { return !component->IsAlive(); };
  for (auto* list : {&updaters_, &lateUpdaters_, &pendingStarts_, &constructed_}) {
    list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
  }
  std::vector<Transform*> parents;
  for (GameObject* object : doomed) {
    Transform* parent = object->GetTransform().Parent();
    // Siblings go together (a tower's blocks): each parent is taken once, not once a child.
    if (parent != nullptr && parent->GetGameObject().IsAlive() && (parents.empty() || parents.back() != parent)) {
      parents.push_back(parent);
    }
  }
  // The check above catches only neighbours: parents P, Q, P sort to P, P, Q and leave P, Q.
  std::sort(parents.begin(), parents.end());
  parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
  for (Transform* parent : parents) {
    auto& children = parent->children_;
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](Transform* child) { return !child->GetGameObject().IsAlive(); }),
                   children.end());
  }
  // The last object fills the gap: with five objects, removing index 1 moves number 4 there. Its
  // index is updated at once, since it may itself be doomed and looked up later in this loop.
  for (GameObject* object : doomed) {
    const std::size_t index = object->sceneIndex_;
    if (index != objects_.size() - 1) {
      objects_[index] = std::move(objects_.back());
      objects_[index]->sceneIndex_ = index;
    }
    objects_.pop_back();
  }
}

}  // namespace Engine
