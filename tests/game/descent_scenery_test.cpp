// The scenery as a player goes down the tower in the real scene: a held press raises the skyline
// and the fog past the view and darkens the sky and the fog; with reduced motion they stay where
// they are in the view while the colours still change; back at the top of a new tower the day
// comes back.

#include "presentation/descent_scenery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/ui/button.h"
#include "game_scene_fixture.h"
#include "presentation/settings_screen.h"

namespace {

using Screen = Engine::FrontEnd::Screen;

class DescentSceneryTest : public GameSceneTest {
 protected:
  // Level 1's tower is of one colour, so a hold goes down it without a wrong block.
  std::unique_ptr<Engine::FrontEnd> StartLevelOne(bool reducedMotion) {
    StartAndBuildTower(AtDebugLevel(1));
    SettingsScreen::ReducedMotion = reducedMotion;
    const Screen screen{450.0f, 800.0f, 1080, 1920};
    auto host = std::make_unique<Engine::FrontEnd>(*scene, [](int, int) {});
    host->SetScreen(screen);
    Tap(*host, {screen.width * 0.5f, screen.height * 0.7f});
    EXPECT_EQ(State().gameStatus, GameStatus::Ride);
    Frames(*host, 240);
    return host;
  }

  float CameraHeight() const { return FindObject("Main Camera")->GetTransform().Position().y; }
  // Heights from the camera, as the view shows them.
  float SkylineInView() const { return FindObject("Skyline")->GetTransform().LocalPosition().y; }
  std::vector<float> FogInView() const {
    std::vector<float> heights;
    for (const auto& object : scene->Objects()) {
      if (!object->IsAlive()) continue;
      const auto* renderer = object->GetComponent<Engine::MeshRenderer>();
      if (renderer && renderer->shape == Engine::MeshShape::FogBand) {
        heights.push_back(object->GetTransform().LocalPosition().y);
      }
    }
    return heights;
  }
  Engine::Color SkyTop() const { return FindComponentOn<Engine::MeshRenderer>("Sky")->material->GetColor("_Color1"); }
  Engine::Color Fog() const { return FindComponentOn<Engine::MeshRenderer>("Fog")->material->GetColor("_Color"); }

  static float Brightness(Engine::Color c) { return (c.r + c.g + c.b) / 3.0f; }

  void TearDown() override {
    SettingsScreen::ReducedMotion = false;
    GameSceneTest::TearDown();
  }
};

TEST_F(DescentSceneryTest, AHoldRaisesTheSkylineAndTheFogPastTheViewAndDarkensTheSkyOrWithReducedMotionOnlyDarkens) {
  struct Case {
    bool reducedMotion;
    float skylineShare;  // of the camera's way down, by which the skyline rises in the view
    float fogShare;
  };
  for (const Case c : {Case{false, 2.0f, 3.0f}, Case{true, 0.0f, 0.0f}}) {
    SCOPED_TRACE(c.reducedMotion ? "reduced motion" : "full motion");
    auto host = StartLevelOne(c.reducedMotion);
    const Engine::Color skyBefore = SkyTop();
    const Engine::Color fogColourBefore = Fog();
    host->FingerDown(0, 225.0f, 560.0f);
    Frames(*host, 40);
    // A third of a second of the hold, once under way.
    const float cameraBefore = CameraHeight();
    const float skylineBefore = SkylineInView();
    const std::vector<float> fogBefore = FogInView();
    Frames(*host, 40);
    const float down = cameraBefore - CameraHeight();
    ASSERT_GT(down, 1.0f) << "the camera did not follow the character down";
    EXPECT_NEAR(SkylineInView() - skylineBefore, c.skylineShare * down, 0.02f);
    const std::vector<float> fogAfter = FogInView();
    ASSERT_EQ(fogAfter.size(), fogBefore.size());
    for (std::size_t band = 0; band < fogAfter.size(); ++band) {
      // A band that came in again below the view, 60 units lower, counts from where it went out.
      EXPECT_NEAR(std::remainder(fogAfter[band] - fogBefore[band], 60.0f), c.fogShare * down, 0.02f) << "band " << band;
    }
    if (!c.reducedMotion) {
      // Over 2 units at the skyline's distance, 30 units away: a ninth of a view 60 degrees high.
      EXPECT_GT(SkylineInView() - skylineBefore, 2.0f);
    }
    host->FingerUp(0, 225.0f, 560.0f);
    host->Frame(kFrameTime);
    EXPECT_LT(Brightness(SkyTop()), Brightness(skyBefore) - 0.005f);
    EXPECT_LT(Brightness(Fog()), Brightness(fogColourBefore) - 0.005f);
  }
}

TEST_F(DescentSceneryTest, FogThatRisesAboveTheViewComesInAgainBelowItAndTheDayComesBackAtTheTop) {
  auto host = StartLevelOne(false);
  const Engine::Color surfaceSky = SkyTop();
  const auto* descent = FindComponent<Vantor::Level::DescentScenery>();
  ASSERT_NE(descent, nullptr);
  EXPECT_LT(descent->Depth(), 0.3f);
  // Held down the whole tower, to the finish.
  host->FingerDown(0, 225.0f, 560.0f);
  std::vector<float> previous = FogInView();
  bool cameBackBelow = false;
  for (int frame = 0; frame < 600 && !GameController::IsWin; ++frame) {
    host->Frame(kFrameTime);
    const std::vector<float> fog = FogInView();
    for (std::size_t band = 0; band < fog.size(); ++band) {
      EXPECT_GE(fog[band], -34.0f);
      EXPECT_LT(fog[band], 26.0f);
      cameBackBelow = cameBackBelow || fog[band] < previous[band] - 30.0f;
    }
    previous = fog;
  }
  host->FingerUp(0, 225.0f, 560.0f);
  EXPECT_TRUE(cameBackBelow) << "no fog band came in again below the view";
  const float deepest = descent->Depth();
  EXPECT_GT(deepest, 9.0f);
  const Engine::Color deepSky = SkyTop();
  EXPECT_LT(Brightness(deepSky), Brightness(surfaceSky) - 0.03f);
  // The win window's claim, tapped once it has come up, builds the next level's tower: the view
  // goes back up to its top, and the scenery with it, without a jump.
  ASSERT_TRUE(GameController::IsWin);
  Engine::UI::Button* claim = nullptr;
  for (auto* button : FindObject("Win Window")->GetComponentsInChildren<Engine::UI::Button>(true)) {
    if (button->GetGameObject().Name() == "Claim Button") claim = button;
  }
  ASSERT_NE(claim, nullptr);
  for (int frame = 0; frame < 120 * 8 && !(claim->interactable && claim->GetTransform().LocalScale().x >= 0.999f);
       ++frame) {
    host->Frame(kFrameTime);
  }
  const Engine::UI::CanvasScale canvas = Engine::UI::ScaleFor(host->GetScreen().width, host->GetScreen().height);
  const auto* claimRect = claim->GetGameObject().GetComponent<Engine::UI::RectTransform>();
  Tap(*host, canvas.CanvasToScreen(claimRect->WorldRect().Center()));
  ASSERT_EQ(State().gameStatus, GameStatus::Ride);
  float last = descent->Depth();
  for (int frame = 0; frame < 120 * 6; ++frame) {
    host->Frame(kFrameTime);
    EXPECT_LT(last - descent->Depth(), 0.1f * deepest) << "a jump at frame " << frame;
    last = descent->Depth();
  }
  EXPECT_LT(descent->Depth(), 0.5f);
  EXPECT_NEAR(Brightness(SkyTop()), Brightness(surfaceSky), 0.01f);
}

}  // namespace
