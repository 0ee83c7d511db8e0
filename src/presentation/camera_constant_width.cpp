/*
 * Fits the camera to the screen's aspect. Start records the camera's own size and field of view
 * and derives the horizontal angle from them; Update, when enabled, computes from those recorded
 * values rather than from its last result, so repeated frames don't drift.
 */
#include "presentation/camera_constant_width.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"

namespace Vantor::Utils {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

// Tangents of half angles scale with the picture's sides; the angles themselves don't. Passing 1 /
// aspect converts vertical to horizontal: 60 degrees at 720 by 1280 gives about 36.
float CameraConstantWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
  const float radians = hFovInDeg * 0.01745329f;
  return 2.0f * std::atan(std::tan(radians * 0.5f) / aspectRatio) * 57.29578f;
}

void CameraConstantWidth::Start() {
  componentCamera = GetGameObject().GetComponent<Engine::Camera>();
  if (!componentCamera) return;
  initialSize = componentCamera->orthographicSize;
  targetAspect = DefaultResolution.x / DefaultResolution.y;
  initialFov = componentCamera->fieldOfView;
  horizontalFov = CalcVerticalFov(initialFov, 1.0f / targetAspect);
  if (componentCamera->orthographic) {
    // With a size of 5, an aspect of 0.45 gives 5 * 0.5625 / 0.45 = 6.25; at 0.75 the product is
    // 3.75, so 5 stays.
    componentCamera->orthographicSize = std::max(initialSize * (targetAspect / componentCamera->aspect), initialSize);
  } else {
    componentCamera->fieldOfView = std::max(CalcVerticalFov(horizontalFov, componentCamera->aspect), initialFov);
  }
}

void CameraConstantWidth::Update() {
  if (!useUpdate || !componentCamera) return;
  // A screen wider than the design keeps the designed height instead, as the interface's canvas
  // does: the designed view stays whole and the character where the HUD leaves room for it.
  if (componentCamera->orthographic) {
    const float constantWidth = std::max(initialSize * (targetAspect / componentCamera->aspect), initialSize);
    // A weight of 0 keeps the width, 1 the initial size; 0.5 between 6.25 and 5 gives 5.625.
    componentCamera->orthographicSize = Lerp(constantWidth, initialSize, WidthOrHeight);
  } else {
    const float constantWidth = std::max(CalcVerticalFov(horizontalFov, componentCamera->aspect), initialFov);
    componentCamera->fieldOfView = Lerp(constantWidth, initialFov, WidthOrHeight);
  }
}

void FixMobileDepth::Awake() {
  if (auto* camera = GetGameObject().GetComponent<Engine::Camera>()) {
    // OR keeps the modes already set.
    camera->depthTextureMode |= Engine::DepthTextureDepth;
  }
}

}  // namespace Vantor::Utils
