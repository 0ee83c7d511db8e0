#pragma once

#include <functional>
#include <vector>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/replay_recorder.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_raycaster.h"

namespace Engine {

// What every front end does to run the game, in one place: the desktop window
// (app/window_run.cpp over platform/sdl), the browser page (platform/web/web_main.cpp) and runs
// with no screen (app/headless_session.cpp) all go through it.
//
// The front end provides:
//   - the screen as it is now: its size in the units its presses come in (the window's size on
//     the desktop, smaller than its pixels on a HiDPI display; the canvas's pixels in the browser;
//     720 x 1280 with no screen) and the size in pixels it draws at;
//   - the real time each of its frames took;
//   - its events: presses and releases at points of the screen, keys, and the application going
//     to the background (a hidden page, a minimised window), each with the time it happened, as
//     seconds after the last frame (by the SDL event's timestamp, the browser event's timeStamp,
//     a touch script's time);
//   - the drawing of the scene at a size in pixels, given to the constructor (none with no screen):
//     the screen's, which for a replay is the one it recorded, whatever the front end's is now.
//
// Once the scene is built it makes one FrontEnd, and then calls, each frame, in this order:
//   1. FingerDown / FingerUp for each press and release since the last frame, WentToBackground,
//      and KeyDown / KeyUp (a pad's buttons among them): keys reach the interface through its
//      focus (UI::FocusNavigator), never at a point of the screen. The
//      frame hit-tests presses and releases as it raises them, in the order they came, against
//      the screen set for it, so a quick click after a release still finds its own control.
//   2. SetScreen: the interface's canvas is fitted to the screen, the camera's aspect to its
//      pixels.
//   3. Frame: the frame's time runs as fixed frames of the game (Scene::Advance); its Render phase,
//      last, draws at the screen's pixels. Each event is raised in the fixed frame that holds its
//      time (one after the end of the frame waits for the next), so a press lasts as long, and is
//      a tap or a hold alike, at any frame rate.
// Presses the front end makes up itself (a touch script, the autoplayer) may come between 2 and
// 3, against the screen of this frame. All of it, and each frame's time, is what a replay keeps:
// with a recorder, each frame's events, their times and the frame's time are handed to it.
class FrontEnd {
 public:
  struct Screen {
    float width = UI::kReferenceWidth;  // in the units of the points of presses
    float height = UI::kReferenceHeight;
    int pixelWidth = static_cast<int>(UI::kReferenceWidth);
    int pixelHeight = static_cast<int>(UI::kReferenceHeight);
  };
  using Draw = std::function<void(int pixelWidth, int pixelHeight)>;

  // Finds the scene's interface and camera. The drawing becomes the scene's Render phase, so the
  // front end lives as long as the scene runs frames.
  explicit FrontEnd(Scene& scene, Draw draw = {});
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  Scene& GetScene() const { return scene_; }
  // The scene's interface, or null when it has none.
  UI::UIRaycaster* Interface() const { return interface_.Get(); }

  // Each event below happened `afterLastFrame` seconds after the last Frame, rounded to whole
  // microseconds and kept within the coming frame's time: one timed before it comes at its start,
  // one past it at its end.
  //
  // A finger goes down or up at a point of the screen, which may be off it (a mouse released
  // beside a browser's canvas). The frame sends it through the interface when the scene has one:
  // a press on a control belongs to the control and reaches the game marked as over the interface.
  void FingerDown(int index, float x, float y, double afterLastFrame = 0.0);
  void FingerUp(int index, float x, float y, double afterLastFrame = 0.0);
  // The application went to the background; the game hears it in the fixed frame of its time
  // (Input::WentToBackground).
  void WentToBackground(double afterLastFrame = 0.0);
  void KeyDown(KeyCode key, double afterLastFrame = 0.0);
  void KeyUp(KeyCode key, double afterLastFrame = 0.0);
  // A recorded frame's events, handed to the game as they first came, at their times.
  void PlayEvents(const ReplayFrame& frame);
  // Everything handed to the game from now on is kept there too; null stops it.
  void Record(ReplayRecorder* recorder) { recorder_ = recorder; }

  // While held, frames run undrawn: a replay's display frame plays many recorded ones and is
  // drawn once.
  void HoldDrawing(bool held) { drawingHeld_ = held; }

  void SetScreen(const Screen& screen);
  const Screen& GetScreen() const { return screen_; }

  // One frame of the front end, `seconds` long; `afterEachFixedFrame` as in Scene::Advance.
  // Returns how many fixed frames ran.
  int Frame(float seconds, const std::function<void()>& afterEachFixedFrame = {});

 private:
  // Keeps an event for the coming frame, its time in whole microseconds.
  void Hand(ReplayEvent event, double afterLastFrame);
  // The frame's events, queued on the scene's input at their times on its clock.
  void QueueHanded(float seconds);

  Scene& scene_;
  Draw draw_;
  Ref<UI::UIRaycaster> interface_;
  Ref<Camera> camera_;
  Screen screen_;
  ReplayRecorder* recorder_ = nullptr;
  bool drawingHeld_ = false;
  std::vector<ReplayEvent> handed_;  // since the last frame, in the order they came
};

}  // namespace Engine
