// Static shapes wait outside Box2D until a moving body comes near, and still meet it on time.

#include "engine/physics_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/rigidbody.h"
#include "engine_test_support.h"

namespace {

// Notes the collisions and trigger entries its object has, by the other object's name.
class ContactLog : public Engine::Component {
 public:
  explicit ContactLog(std::vector<std::string>& log) : log_(log) {}
  void OnCollisionEnter(const Engine::Collision& collision) override {
    log_.push_back("hit " + collision.gameObject->Name());
  }
  void OnTriggerEnter(Engine::Collider& other) override { log_.push_back("entered " + other.GetGameObject().Name()); }

 private:
  std::vector<std::string>& log_;
};

class PhysicsWorldTest : public EngineTest::SceneTest {
 protected:
  // A moving body: the Rigidbody is what sets it apart from the shapes made by Block, and the
  // ContactLog writes its contacts into the fixture's log.
  Engine::GameObject* Ball(Engine::Vector3 at, Engine::Vector3 velocity) {
    Engine::GameObject* ball = Create("Ball");
    ball->GetTransform().SetPosition(at);
    ball->AddComponent<Engine::Rigidbody>()->SetVelocity(velocity);
    ball->AddComponent<Engine::CircleCollider>();  // radius 0.5
    ball->AddComponent<ContactLog>(log);
    return ball;
  }
  // Has no Rigidbody, so its collider counts as a static shape. It is placed before the collider
  // is added, because the shape keeps the place it had when it was enabled.
  Engine::GameObject* Block(const std::string& name, Engine::Vector3 at, bool trigger = false) {
    Engine::GameObject* block = Create(name);
    block->GetTransform().SetPosition(at);
    block->AddComponent<Engine::BoxCollider>()->isTrigger = trigger;
    return block;
  }

  std::vector<std::string> log;
};

TEST_F(PhysicsWorldTest, ShapesFarFromEveryMovingBodyStayOutOfBox2D) {
  // The blocks stand in a column from y = -20 down to y = -119.
  for (int i = 0; i < 100; ++i) Block("Block " + std::to_string(i), {0.0f, -20.0f - static_cast<float>(i), 0.0f});
  RunFrames(2);
  EXPECT_EQ(scene.Physics().StaticShapesInBox2D(), 0);
  // One unit above the topmost block, so a few blocks at the top of the column are near and the
  // rest are not.
  Ball({0.0f, -19.0f, 0.0f}, {});
  RunFrames(1);
  const int near = scene.Physics().StaticShapesInBox2D();
  EXPECT_GT(near, 0);
  EXPECT_LT(near, 10);
}

TEST_F(PhysicsWorldTest, AFallingBodyLandsOnAShapeThatWasFarAway) {
  Block("Floor", {0.0f, -30.0f, 0.0f});
  Engine::GameObject* ball = Ball({0.0f, 0.0f, 0.0f}, {0.0f, -40.0f, 0.0f});
  RunFrames(240);
  // Exactly one entry: landing is noted once, and lying on the floor adds no more.
  EXPECT_EQ(log, std::vector<std::string>{"hit Floor"});
  // The floor's centre at -30, plus half its height of 0.5, plus the ball's radius of 0.5, gives
  // -29.
  EXPECT_NEAR(ball->GetTransform().Position().y, -29.0f, 0.02f);  // resting on the floor's top
}

TEST_F(PhysicsWorldTest, AFastBodyEntersEveryTriggerOnItsWay) {
  // Gates at y = -10, -20, -30, -40 and -50. At a speed of 120 the ball covers the gap between two
  // of them in a twelfth of a second, and none may be skipped or come out of order.
  for (int i = 1; i <= 5; ++i) Block("Gate " + std::to_string(i), {0.0f, -10.0f * static_cast<float>(i), 0.0f}, true);
  Block("Floor", {0.0f, -60.0f, 0.0f});
  Ball({0.0f, 0.0f, 0.0f}, {0.0f, -120.0f, 0.0f});
  RunFrames(120);
  EXPECT_EQ(log, (std::vector<std::string>{"entered Gate 1", "entered Gate 2", "entered Gate 3", "entered Gate 4",
                                           "entered Gate 5", "hit Floor"}));
}

TEST_F(PhysicsWorldTest, AShapeDestroyedBeforeABodyCameNearIsNeverMet) {
  Engine::GameObject* gone = Block("Gone", {0.0f, -10.0f, 0.0f});
  Block("Floor", {0.0f, -20.0f, 0.0f});
  // Lets the block exist for a frame before it is destroyed, with no moving body about yet.
  RunFrames(1);
  Engine::Destroy(gone);
  Ball({0.0f, 0.0f, 0.0f}, {0.0f, -20.0f, 0.0f});
  RunFrames(240);
  EXPECT_EQ(log, std::vector<std::string>{"hit Floor"});
}

TEST_F(PhysicsWorldTest, AStaticShapeStaysWhereItsObjectStoodWhenItWasEnabled) {
  Engine::GameObject* floor = Block("Floor", {0.0f, -10.0f, 0.0f});
  RunFrames(1);
  // The object goes to x = 50 while the ball falls along x = 0, so the hit can come only from a
  // shape still at the old place.
  floor->GetTransform().SetPosition({50.0f, -10.0f, 0.0f});
  Ball({0.0f, 0.0f, 0.0f}, {0.0f, -20.0f, 0.0f});
  RunFrames(240);
  EXPECT_EQ(log, std::vector<std::string>{"hit Floor"});
}

}  // namespace
