#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio_output.h"
#include "engine/haptics.h"
#include "engine/math_types.h"
#include "engine/memory_store.h"
#include "engine/scene.h"

namespace Engine {

// Readable failure messages for the engine's value types.
inline void PrintTo(Vector3 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(Quaternion q, std::ostream* os) {
  *os << "(w " << q.w << ", x " << q.x << ", y " << q.y << ", z " << q.z << ")";
}

}  // namespace Engine

namespace EngineTest {

// What happened, in order, as "who:what" lines.
using Journal = std::vector<std::string>;

inline ::testing::AssertionResult Near(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-4f) {
  if (Engine::Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not near "
                                       << ::testing::PrintToString(expected);
}

// Two rotations are the same when their quaternions are equal up to sign.
inline ::testing::AssertionResult SameRotation(Engine::Quaternion actual, Engine::Quaternion expected,
                                               float tolerance = 1e-4f) {
  auto distance = [&](float sign) {
    const float dw = actual.w - sign * expected.w;
    const float dx = actual.x - sign * expected.x;
    const float dy = actual.y - sign * expected.y;
    const float dz = actual.z - sign * expected.z;
    return std::sqrt(dw * dw + dx * dx + dy * dy + dz * dz);
  };
  if (std::min(distance(1.0f), distance(-1.0f)) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not the rotation "
                                       << ::testing::PrintToString(expected);
}

// Notes every lifecycle call of its object in a journal.
class Recorder : public Engine::Component {
 public:
  Recorder(Journal& journal, std::string who) : journal_(journal), who_(std::move(who)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const std::string& what) { journal_.push_back(who_ + ":" + what); }

 private:
  Journal& journal_;
  std::string who_;
};

// Runs whatever work a test gives it from its lifecycle methods.
class Hooks : public Engine::Component {
 public:
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onLateUpdate;
  std::function<void()> onDestroy;

  void Start() override { Run(onStart); }
  void Update() override { Run(onUpdate); }
  void LateUpdate() override { Run(onLateUpdate); }
  void OnDestroy() override { Run(onDestroy); }

 private:
  static void Run(const std::function<void()>& work) {
    if (work) work();
  }
};

// A scene with in-memory services, fresh for every test.
class SceneTest : public ::testing::Test {
 protected:
  Engine::GameObject* Create(const std::string& name, Engine::Transform* parent = nullptr) {
    return scene.CreateGameObject(name, parent);
  }
  Recorder* CreateRecorded(const std::string& name, Engine::Transform* parent = nullptr) {
    return Create(name, parent)->AddComponent<Recorder>(journal, name);
  }
  void RunFrames(int count, float frameTime = 1.0f / 120.0f) {
    for (int i = 0; i < count; ++i) scene.Frame(frameTime);
  }

  // The journal outlives the scene, whose end still calls OnDisable and OnDestroy.
  Journal journal;
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  Engine::Scene scene{Engine::SceneServices{store, haptics, audio}};
};

}  // namespace EngineTest
