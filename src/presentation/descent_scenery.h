#pragma once

#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "presentation/color_scheme.h"

namespace Vantor::Level {

struct DescentScenerySceneValues {
  // Children of the camera: the skyline's buildings stand in `skyline`; each fog band is one object.
  Engine::Transform* skyline = nullptr;
  std::vector<Engine::Transform*> fogBands;
  // The look at the top of the tower, and the sky's and fog's colours far down it. The buildings
  // keep their colours: the depths' buildings colour is a haze laid over them ("_Haze" of their
  // material), as thick far down as its alpha says; the highlight is not read.
  ColorSchemeObject surface;
  ColorScheme depths;
  // The camera's height at the top of the tower: the depth is counted from there.
  float surfaceHeight = 0.0f;
  // How far down the depths' look has come 63 % of the way (1 - e^-1), in world units.
  float depthScale = 50.0f;
  // How far the skyline and the fog rise in the view for each unit the camera goes down.
  float skylineRise = 1.0f;
  float fogRise = 1.0f;
  // A fog band that rises above the highest height (from the camera) comes in again at the lowest.
  float fogLowest = -30.0f;
  float fogHighest = 30.0f;
  // 1/seconds: how fast what the scenery shows follows the camera back up (a bounce, a new
  // level); going down it follows at once.
  float settleRate = 1.5f;
};

// The scenery as the camera goes down the tower: the skyline and the fog bands rise past (a
// parallax that reads as speed in a hold), the sky and the fog darken towards the depths' colours.
// With reduced motion the skyline and the fog stay where they are in the view.
class DescentScenery : public Engine::Component, private DescentScenerySceneValues {
 public:
  using SceneValues = DescentScenerySceneValues;

  explicit DescentScenery(SceneValues values);

  void LateUpdate() override;

  // How far below the tower's top the scenery shows the camera, in world units (0 at the top).
  float Depth() const { return depth; }
  // How far the scenery's colours have gone from the surface's to the depths', 0 to 1.
  float DepthShare() const;

 private:
  void Show();

  Engine::Ref<Engine::Transform> skylineTransform;
  std::vector<std::pair<Engine::Ref<Engine::Transform>, Engine::Vector3>> fogRests;
  Engine::Vector3 skylineRest;
  float depth = 0.0f;
  bool started = false;
};

}  // namespace Vantor::Level
