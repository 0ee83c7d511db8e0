#pragma once

#include "engine/scene.h"

namespace Headless {

// The fixed frame time of a headless run.
inline constexpr float kFrameTime = 1.0f / 120.0f;

// Runs the scene for a number of frames of a fixed length, with no window, GL or audio device.
void RunFrames(Engine::Scene& scene, int frames, float frameTime = kFrameTime);

}  // namespace Headless
