#pragma once

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"

namespace Vantor::Utils {

// Keeps the picture as wide as at the design resolution on a screen taller than the design, and as
// tall on a wider one, so the designed view is always whole (or, every frame, a blend towards
// keeping its height), by changing the camera's size or vertical field of view.
class CameraConstantWidth : public Engine::Component {
 public:
  Engine::UI::Vector2 DefaultResolution{720.0f, 1280.0f};
  float WidthOrHeight = 0.0f;
  bool useUpdate = false;

  void Start() override;
  void Update() override;

  static float CalcVerticalFov(float hFovInDeg, float aspectRatio);

  float HorizontalFov() const { return horizontalFov; }

 private:
  Engine::Ref<Engine::Camera> componentCamera;
  float initialSize = 0.0f;
  float targetAspect = 0.0f;
  float initialFov = 0.0f;
  float horizontalFov = 0.0f;
};

// Makes the camera render a depth texture, which the scenery's shading samples.
class FixMobileDepth : public Engine::Component {
 public:
  void Awake() override;
};

}  // namespace Vantor::Utils
