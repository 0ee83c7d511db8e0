// The scene as a whole: which one is current, its services and its objects.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/log_capture.h"
#include "engine_test_support.h"

namespace {

using EngineTest::Recorder;
using ::testing::ElementsAre;

// Checks which scene is current, whose services it uses, which objects it holds and when posted
// callbacks run. A scene becomes current when constructed and gives way to the earlier one when
// destroyed, so inner blocks are used to end a scene at a known point. A scene refers to the
// services it is given and does not copy them, so they have to outlive it.
class SceneBasicsTest : public EngineTest::SceneTest {};

TEST_F(SceneBasicsTest, TheNewestSceneIsCurrentUntilItGoes) {
  ASSERT_TRUE(Engine::Scene::HasCurrent());
  EXPECT_EQ(&Engine::Scene::Current(), &scene);
  {
    // Locals are destroyed in reverse order, so declaring the services first makes the scene go
    // before them.
    Engine::MemoryStore otherStore;
    Engine::RecordingHaptics otherHaptics;
    Engine::RecordingAudio otherAudio;
    Engine::Scene other{Engine::SceneServices{otherStore, otherHaptics, otherAudio}};
    EXPECT_EQ(&Engine::Scene::Current(), &other);
  }
  EXPECT_EQ(&Engine::Scene::Current(), &scene);
}

// A plain TEST, because the fixture would already hold a scene.
TEST(SceneWithoutFixtureTest, ThereIsNoCurrentSceneWhenNoneExists) {
  ASSERT_FALSE(Engine::Scene::HasCurrent());
  EXPECT_THROW(Engine::Scene::Current(), std::logic_error);
}

TEST_F(SceneBasicsTest, TheServicesAreThoseGiven) {
  EXPECT_EQ(&scene.Store(), &store);
  EXPECT_EQ(&scene.GetHaptics(), &haptics);
  // Written through the scene and read from the original store, which shows that both are the same
  // object.
  scene.Store().SetInt("seen", 1);
  EXPECT_EQ(store.GetInt("seen"), 1);
}

TEST_F(SceneBasicsTest, CreatedObjectsBelongToTheScene) {
  Engine::GameObject* a = Create("a");
  Engine::GameObject* b = Create("b", &a->GetTransform());
  EXPECT_EQ(scene.ObjectCount(), 2u);
  EXPECT_EQ(&b->GetScene(), &scene);
  EXPECT_EQ(scene.Objects()[0].get(), a);
  EXPECT_EQ(scene.Objects()[1].get(), b);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_TRUE(b->ActiveInHierarchy());
}

TEST(SceneEndTest, EndingASceneDestroysEveryObject) {
  // Declared outside the block because the recorders still write to it while the scene is being
  // destroyed.
  EngineTest::Journal journal;
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  {
    Engine::Scene scene{Engine::SceneServices{store, haptics, audio}};
    Engine::GameObject* root = scene.CreateGameObject("root");
    root->AddComponent<Recorder>(journal, "root");
    scene.CreateGameObject("child", &root->GetTransform())->AddComponent<Recorder>(journal, "child");
    scene.Frame(0.01f);
    journal.clear();
  }
  // No explicit Destroy or flush is needed. Each object gets both of its calls before the next
  // one, in creation order.
  EXPECT_THAT(journal, ElementsAre("root:OnDisable", "root:OnDestroy", "child:OnDisable", "child:OnDestroy"));
  EXPECT_FALSE(Engine::Scene::HasCurrent());
}

}  // namespace

TEST_F(SceneBasicsTest, PostedCallbacksRunOnceAtTheStartOfTheNextFrameBeforeItsInput) {
  std::vector<std::string> order;
  std::thread other([&] { scene.Post([&] { order.push_back("posted"); }); });
  // Joining first guarantees that the callback is queued before the frame starts.
  other.join();
  // A callback that throws must be logged without keeping the frame from reaching its input.
  scene.Post([] { throw std::runtime_error("the service failed"); });
  const int key = 0;
  scene.GetInput().OnFingerDown.Subscribe(&key, [&](const Engine::Finger&) { order.push_back("finger"); });
  scene.GetInput().QueueFingerDown(0);
  EXPECT_TRUE(order.empty());
  Engine::LogCapture log;
  // The second frame would expose a callback or finger event that was handled twice.
  RunFrames(2);
  EXPECT_THAT(order, ElementsAre("posted", "finger"));
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("the service failed (uncaught in a posted callback of the scene)"));
}
