// The camera keeps its designed view whole on any screen shape; colour schemes recolour the scenery.

#include <gtest/gtest.h>

#include <utility>

#include "engine/audio_output.h"
#include "engine/camera.h"
#include "engine/haptics.h"
#include "engine/memory_store.h"
#include "engine/scene.h"
#include "presentation/camera_constant_width.h"
#include "presentation/color_scheme.h"

namespace {

using Vantor::Utils::CameraConstantWidth;

// Each Fit adds one more camera to the same scene, and the camera field follows the newest.
// Earlier ones stay in the scene and keep getting frames, but the tests no longer look at them.
class CameraFitTest : public ::testing::Test {
 protected:
  // A camera seen through a screen of this size, fitted from its start.
  CameraConstantWidth* Fit(bool orthographic, float width, float height, bool useUpdate = false, float blend = 0.0f) {
    Engine::GameObject* object = scene.CreateGameObject("Camera");
    camera = object->AddComponent<Engine::Camera>();
    camera->orthographic = orthographic;
    // The designed view that every expectation starts from: half-height 5 for the orthographic
    // camera, 60 degrees vertically for the perspective one.
    camera->orthographicSize = 5.0f;
    camera->fieldOfView = 60.0f;
    camera->aspect = width / height;
    auto* fit = object->AddComponent<CameraConstantWidth>();
    fit->useUpdate = useUpdate;
    fit->WidthOrHeight = blend;
    // A frame of zero length gives the new component its start, so the first fit is done before
    // Fit returns and no time has passed.
    scene.Frame(0.0f);
    return fit;
  }

  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  // Declared after the services it is built from, so it is destroyed before them.
  Engine::Scene scene{Engine::SceneServices{store, haptics, audio}};
  // Null until the first call of Fit.
  Engine::Camera* camera = nullptr;
};

TEST_F(CameraFitTest, OnTheDesignShapeNothingChanges) {
  // 720 by 1280 is the design shape, a ratio of 0.5625.
  Fit(true, 720.0f, 1280.0f);
  EXPECT_NEAR(camera->orthographicSize, 5.0f, 1e-5f);
  Fit(false, 720.0f, 1280.0f);
  EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);
}

TEST_F(CameraFitTest, ATallerScreenWidensTheViewToKeepTheWidth) {
  Fit(true, 1080.0f, 2340.0f);
  // This screen's ratio is 1080 / 2340 = 0.4615. The design ratio divided by it is 1.21875, and
  // the half-height grows by that factor to keep the width.
  EXPECT_NEAR(camera->orthographicSize, 5.0f * 1.21875f, 1e-5f);
  CameraConstantWidth* fit = Fit(false, 1080.0f, 2340.0f);
  // The horizontal angle comes from the design shape: tan(30°) * 0.5625 = 0.3248, the tangent of
  // 17.99°, doubled 35.98°.
  EXPECT_NEAR(fit->HorizontalFov(), 35.98f, 0.01f);
  // In perspective it is the tangent that scales, not the angle: tan(30°) * 1.21875 = 0.7036, the
  // tangent of 35.13°, doubled 70.26°.
  EXPECT_NEAR(camera->fieldOfView, 70.26f, 0.01f);
}

TEST_F(CameraFitTest, AWiderScreenKeepsTheDesignedHeightAndShowsMoreAtTheSides) {
  // Both modes must agree: the fit made once at the start and the one repeated each frame.
  for (const bool everyFrame : {false, true}) {
    SCOPED_TRACE(everyFrame);
    for (const auto& [width, height] : {std::pair{1280.0f, 720.0f}, std::pair{800.0f, 800.0f}}) {
      Fit(true, width, height, everyFrame);
      // The extra frame gives the every-frame fit a chance to run again; a fit that built on its
      // own last result would drift here.
      scene.Frame(0.01f);
      EXPECT_NEAR(camera->orthographicSize, 5.0f, 1e-5f);
      Fit(false, width, height, everyFrame);
      scene.Frame(0.01f);
      EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);
    }
  }
  // A portrait window turned to landscape: the fit follows it.
  Fit(false, 1080.0f, 2340.0f, true);
  // The aspect changes after the first fit has already widened the view to 70.26°, so a return to
  // 60° shows that the fit works from the designed angle and not from the current one.
  camera->aspect = 2340.0f / 1080.0f;
  scene.Frame(0.01f);
  EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);
}

TEST_F(CameraFitTest, TheEveryFrameFitBlendsTowardsKeepingTheHeightOnlyWhenOn) {
  Fit(false, 1080.0f, 2340.0f, true, 0.5f);
  scene.Frame(0.01f);
  // A blend of 0.5 lands halfway between keeping the width (70.26°) and keeping the height (60°):
  // 65.13°.
  EXPECT_NEAR(camera->fieldOfView, 65.13f, 0.01f);
  Fit(false, 1080.0f, 2340.0f, false, 0.5f);
  scene.Frame(0.01f);
  // With useUpdate off the same blend of 0.5 has no effect, and the full width fit stays.
  EXPECT_NEAR(camera->fieldOfView, 70.26f, 0.01f);
  // A window resized to the design shape: the fit follows it.
  Fit(false, 1080.0f, 2340.0f, true, 0.0f);
  camera->aspect = 720.0f / 1280.0f;
  scene.Frame(0.01f);
  EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);
  // From the horizontal view and the width-to-height ratio, the vertical one.
  EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(35.98f, 720.0f / 1280.0f), 60.0f, 0.02f);
}

TEST(FixMobileDepth, AddsTheDepthFlagAndKeepsTheOthers) {
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  Engine::Scene scene(Engine::SceneServices{store, haptics, audio});
  Engine::GameObject* object = scene.CreateGameObject("Camera");
  auto* camera = object->AddComponent<Engine::Camera>();
  // Set before the component is added, so that the check can tell a flag that was added from a
  // mode that was overwritten.
  camera->depthTextureMode = Engine::DepthTextureDepthNormals;
  object->AddComponent<Vantor::Utils::FixMobileDepth>();
  // No frame runs in between: adding the component is enough to change the mode.
  EXPECT_EQ(camera->depthTextureMode, Engine::DepthTextureDepthNormals | Engine::DepthTextureDepth);
}

TEST(ColorScheme, ApplyingWritesTheSixColoursAndTwiceIsOnce) {
  Vantor::Level::ColorScheme scheme;
  scheme.skyMaterial = std::make_shared<Engine::Material>("Sky", Engine::Color::White());
  scheme.fogMaterial = std::make_shared<Engine::Material>("Fog", Engine::Color::White());
  scheme.fogMaterial1 = std::make_shared<Engine::Material>("Fog 1", Engine::Color::White());
  scheme.buildingsMaterial = std::make_shared<Engine::Material>("Buildings", Engine::Color::White());
  scheme.skyColor1 = {255, 0, 0, 255};
  scheme.skyColor2 = {0, 255, 0, 255};
  scheme.fogColor = {0, 0, 255, 128};
  scheme.fogColor1 = {51, 102, 153, 204};
  scheme.buildingsColor = {10, 20, 30, 255};
  scheme.highlightColor = {250, 240, 230, 255};
  // The asset gets a copy of the scheme, but the copy shares the materials through their pointers,
  // so what it writes can be read back through the local scheme.
  const Vantor::Level::ColorSchemeObject asset{std::make_shared<Vantor::Level::ColorScheme>(scheme)};
  asset.ApplyScheme();
  // Reads the materials afresh on every call, in a fixed order: sky 1, sky 2, fog, second fog,
  // buildings, highlight. The indexes below rely on that order.
  const auto snapshot = [&] {
    return std::vector<Engine::Color>{
        scheme.skyMaterial->GetColor("_Color1"),      scheme.skyMaterial->GetColor("_Color2"),
        scheme.fogMaterial->GetColor("_Color"),       scheme.fogMaterial1->GetColor("_Color"),
        scheme.buildingsMaterial->GetColor("_Color"), scheme.buildingsMaterial->GetColor("_HColor")};
  };
  const std::vector<Engine::Color> once = snapshot();
  EXPECT_EQ(once[0], (Engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
  // Colours are stored as bytes and divided by 255: 51, 102, 153 and 204 become 0.2, 0.4, 0.6 and
  // 0.8, alpha included.
  EXPECT_EQ(once[3], (Engine::Color{0.2f, 0.4f, 0.6f, 0.8f}));
  EXPECT_EQ(once[5], scheme.highlightColor.ToColor());
  EXPECT_EQ(scheme.skyMaterial->GetMainColor(), Engine::Color::White());  // the main colour is left alone
  asset.ApplyScheme();
  EXPECT_EQ(snapshot(), once);
}

}  // namespace
