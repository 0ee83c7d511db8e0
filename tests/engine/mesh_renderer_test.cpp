// Mesh renderers: the size a shape is drawn at.

#include "engine/mesh_renderer.h"

#include <gtest/gtest.h>

#include "engine/prefab.h"
#include "engine_test_support.h"

namespace {

using EngineTest::Near;

class MeshRendererTest : public EngineTest::SceneTest {
 protected:
  // A shape of size {1, 0.5, 0.25}, its template scaled to {0.5, 2, 1}, cloned under a parent
  // scaled to {2, 3, 4}, as the tower's blocks are cloned under the tower.
  Engine::MeshRenderer* MakeUnderScaledParent(bool isStatic) {
    Engine::GameObject* parent = scene.CreateGameObject("parent");
    parent->GetTransform().SetLocalScale({2.0f, 3.0f, 4.0f});
    const Engine::Prefab<Engine::MeshRenderer> shape{
        [isStatic](Engine::Scene& s) {
          auto* renderer = s.CreateGameObject("shape")->AddComponent<Engine::MeshRenderer>();
          renderer->size = {1.0f, 0.5f, 0.25f};
          renderer->isStatic = isStatic;
          return renderer;
        },
        {{}, Engine::Quaternion::Identity(), {0.5f, 2.0f, 1.0f}}};
    return scene.Instantiate(shape, {0.0f, 1.0f, 0.0f}, Engine::Quaternion::Identity(), &parent->GetTransform());
  }
};

TEST_F(MeshRendererTest, AMovingShapeIsDrawnAtItsSizeTimesItsOwnAndEveryParentsScaleAsTheyChange) {
  Engine::MeshRenderer* renderer = MakeUnderScaledParent(false);
  EXPECT_TRUE(Near(renderer->DrawnSize(), {1.0f, 3.0f, 1.0f}));
  renderer->GetTransform().Parent()->SetLocalScale({1.0f, 1.0f, 1.0f});
  EXPECT_TRUE(Near(renderer->DrawnSize(), {0.5f, 1.0f, 0.25f}));
}

TEST_F(MeshRendererTest, AStaticShapeIsDrawnAtItsSizeAlone) {
  EXPECT_TRUE(Near(MakeUnderScaledParent(true)->DrawnSize(), {1.0f, 0.5f, 0.25f}));
}

}  // namespace
