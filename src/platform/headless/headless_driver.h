#pragma once

namespace Headless {

// The fixed frame time of a run with no window, GL or audio device (tests, soak runs, benchmarks,
// screenshots).
inline constexpr float kFrameTime = 1.0f / 120.0f;

}  // namespace Headless
