// The desktop window hands each press and release to the game at its own time, by the timestamp
// SDL gave its event: a click that came and went within one slow display frame still lasts as long
// as it did. The window is real (offscreen when there is no display), and the mouse's button
// arrives through SDL's event queue.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio_output.h"
#include "engine/front_end.h"
#include "engine/haptics.h"
#include "engine/memory_store.h"
#include "engine/scene.h"
#include "platform/sdl/sdl_window.h"
#include "support/test_window.h"

namespace {

void PushButton(bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = 200;
  event.button.y = 500;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST(WindowInputTimesTest, AClickWithinOneSlowFrameLastsAsLongAsItsTimestampsSay) {
  std::unique_ptr<Sdl::Window> window;
  OpenTestWindow(window, 450, 800);
  if (HasFatalFailure()) return;
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  Engine::Scene scene(Engine::SceneServices{store, haptics, audio});
  Engine::FrontEnd host(scene);
  std::vector<int> downIn;  // the fixed frames, counted in the display frame, that raised them
  std::vector<int> upIn;
  std::vector<float> ages;
  int fixedFrame = 0;
  scene.GetInput().OnFingerDown.Subscribe(&downIn, [&](const Engine::Finger&) { downIn.push_back(fixedFrame); });
  scene.GetInput().OnFingerUp.Subscribe(&upIn, [&](const Engine::Finger& finger) {
    upIn.push_back(fixedFrame);
    ages.push_back(finger.age);
  });
  // The last display frame ends here.
  ASSERT_TRUE(window->PumpEvents(host));
  host.Frame(Engine::Scene::kFixedFrameTime);
  fixedFrame = 0;

  PushButton(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  PushButton(false);
  ASSERT_TRUE(window->PumpEvents(host));
  // A display frame of a quarter of a second: taken at its start, as they once were, both would
  // come in its first fixed frame and the click would last no time at all.
  host.Frame(0.25f, [&] { ++fixedFrame; });
  ASSERT_EQ(downIn.size(), 1u);
  ASSERT_EQ(upIn.size(), 1u);
  EXPECT_LE(downIn[0], 3);
  EXPECT_GE(upIn[0] - downIn[0], 11);
  EXPECT_GE(ages[0], 0.09f);
  EXPECT_LE(ages[0], 0.25f);
}

}  // namespace
