#pragma once

#include "engine/component.h"

namespace Engine {

enum DepthTextureMode : unsigned { DepthTextureNone = 0, DepthTextureDepth = 1, DepthTextureDepthNormals = 2 };

// The view of the scene: perspective by vertical field of view, or orthographic by half height.
class Camera : public Component {
 public:
  bool orthographic = false;
  float orthographicSize = 5.0f;
  float fieldOfView = 60.0f;  // vertical, degrees
  float aspect = 9.0f / 16.0f;
  float nearClip = 0.1f;
  float farClip = 200.0f;
  unsigned depthTextureMode = DepthTextureNone;
};

}  // namespace Engine
