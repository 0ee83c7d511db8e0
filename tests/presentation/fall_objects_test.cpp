// Scenery falling past the tower: spawned on game time, falling a set distance, spinning per frame.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio_output.h"
#include "engine/haptics.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "presentation/generate_fall_objects.h"

namespace {

class FallObjectsTest : public ::testing::Test {
 protected:
  // The time scale is shared by the whole process. Resetting it before and after each test keeps
  // the zero scale of the pause test from stopping the others.
  FallObjectsTest() { Engine::Time::Reset(); }
  ~FallObjectsTest() override { Engine::Time::Reset(); }

  // Collects the objects still falling. One queued for destruction may still be in the scene's
  // list, so it is skipped as if it were already gone.
  std::vector<FallObject*> Falling() const {
    std::vector<FallObject*> found;
    for (const auto& object : scene.Objects()) {
      if (!object->IsAlive() || object->IsDestroyQueued()) continue;
      if (auto* fall = object->GetComponent<FallObject>()) found.push_back(fall);
    }
    return found;
  }

  // Speed and spin get equal lower and upper limits, so the random choice between them has one
  // outcome; only the spawn interval can vary, between minTime and maxTime.
  GenerateFallObjects* Spawner(float minTime, float maxTime, float speed, float distance) {
    GenerateFallObjects::SceneValues values;
    // The prefab is a function that builds a new object in the scene it is given.
    values.prefabsFallObjects = {Engine::Prefab<FallObject>(
        [](Engine::Scene& s) { return s.CreateGameObject("Cloud")->AddComponent<FallObject>(); })};
    Engine::GameObject* point = scene.CreateGameObject("Point");
    point->GetTransform().SetLocalPosition({1.0f, 10.0f, 5.0f});
    values.pointsRespawn = {&point->GetTransform()};
    values.minSpeed = values.maxSpeed = speed;
    values.minSpeedRotation = values.maxSpeedRotation = 3.0f;
    values.distance = distance;
    values.minTimeGeneration = minTime;
    values.maxTimeGeneration = maxTime;
    values.scaleFallObject = 2.0f;
    return scene.CreateGameObject("Spawner")->AddComponent<GenerateFallObjects>(std::move(values));
  }

  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  Engine::Scene scene{Engine::SceneServices{store, haptics, audio}};
};

TEST_F(FallObjectsTest, ObjectsSpawnAtThePointFallTheirDistanceAndGo) {
  Engine::Random::InitState(2);
  Spawner(1.0f, 3.0f, 2.0f, 4.0f);
  // Waits up to 240 frames, or 4 s, which is more than the longest interval of 3 s, and stops at
  // the first object.
  for (int i = 0; i < 240 && Falling().empty(); ++i) scene.Frame(1.0f / 60.0f);
  ASSERT_EQ(Falling().size(), 1u);
  FallObject& cloud = *Falling()[0];
  scene.Frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(cloud.GetTransform().LocalScale().x, 2.0f);
  // The point is at height 10 and the fall is 4 long, so the target is at 6; x and z stay those of
  // the point.
  EXPECT_NEAR(cloud.target.y, 6.0f, 1e-4f);
  EXPECT_EQ(cloud.target.x, 1.0f);
  EXPECT_EQ(cloud.target.z, 5.0f);
  // The reference turns false once the object is destroyed, when the plain reference cloud may no
  // longer be used.
  const Engine::Ref<FallObject> ref(&cloud);
  for (int i = 0; i < 150 && ref; ++i) scene.Frame(1.0f / 60.0f);
  EXPECT_FALSE(ref);  // 4 units at 2 a second: gone within about 2 s
}

TEST_F(FallObjectsTest, PausedNothingSpawnsOrFallsButWhatFallsKeepsSpinning) {
  // A fall of 20 at 2 a second takes 10 s, so the cloud is still on its way when time is stopped.
  Spawner(1.0f, 3.0f, 2.0f, 20.0f);
  for (int i = 0; i < 240 && Falling().empty(); ++i) scene.Frame(1.0f / 60.0f);
  ASSERT_EQ(Falling().size(), 1u);
  FallObject& cloud = *Falling()[0];
  scene.Frame(1.0f / 60.0f);
  Engine::Time::SetTimeScale(0.0f);
  const Engine::Vector3 at = cloud.GetTransform().Position();
  const Engine::Quaternion turned = cloud.GetTransform().LocalRotation();
  // Ten seconds of frames, over three times the longest spawn interval: without the pause more
  // objects would have appeared and this one would have moved.
  for (int i = 0; i < 600; ++i) scene.Frame(1.0f / 60.0f);
  EXPECT_EQ(Falling().size(), 1u);
  EXPECT_EQ(cloud.GetTransform().Position(), at);
  EXPECT_FALSE(cloud.GetTransform().LocalRotation() == turned);
}

TEST_F(FallObjectsTest, WithoutSpeedAnObjectNeverArrivesAndAShortFallEndsAtOnce) {
  // Speed keeps its default here; only Distance is set.
  auto* still = scene.CreateGameObject("Still")->AddComponent<FallObject>();
  still->Distance = 5.0f;
  auto* brief = scene.CreateGameObject("Brief")->AddComponent<FallObject>();
  brief->Distance = 0.1f;
  brief->Speed = 1.0f;
  const Engine::Ref<FallObject> stillRef(still);
  const Engine::Ref<FallObject> briefRef(brief);
  scene.Frame(1.0f / 60.0f);
  scene.Frame(0.0f);
  // At 1 a second a fall of 0.1 would take about six of these frames, yet the object must be gone
  // after one of them and a frame of zero length.
  EXPECT_FALSE(briefRef);
  for (int i = 0; i < 600; ++i) scene.Frame(1.0f / 60.0f);
  EXPECT_TRUE(stillRef);
}

TEST_F(FallObjectsTest, ALongFrameSpawnsOneObject) {
  Spawner(0.5f, 0.5f, 1.0f, 20.0f);
  scene.Frame(0.01f);
  scene.Frame(1.0f / 3.0f);  // the longest frame the engine runs, well past the interval
  scene.Frame(1.0f / 3.0f);
  // The three frames add up to about 0.68 s, past the 0.5 s interval once and short of a second
  // one at 1 s. The fall of 20 at 1 a second keeps the object in the scene to be counted.
  EXPECT_EQ(Falling().size(), 1u);
}

}  // namespace
