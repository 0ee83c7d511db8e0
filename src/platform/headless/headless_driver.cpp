/*
 * Steps a scene through a number of equal frames; zero or fewer runs none.
 */
#include "platform/headless/headless_driver.h"

namespace Headless {

void RunFrames(Engine::Scene& scene, int frames, float frameTime) {
  for (int i = 0; i < frames; ++i) scene.Frame(frameTime);
}

}  // namespace Headless
