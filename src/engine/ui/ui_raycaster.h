#pragma once

#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// The topmost control under a point in canvas units among `root` and its descendants, or null.
// Controls are buttons, toggles and sliders with a RectTransform, hit only where they are drawn
// (DrawnPlacement: scaled with their ancestors, nothing at scale 0); later in depth-first child
// order is drawn later, so on top. Inactive, disabled and non-interactable controls, and those
// under a canvas group that lets raycasts through or is fully transparent, are not hit: touches
// go on to what is below.
// `canvas` is the rectangle of the canvas root.
GameObject* RaycastControls(GameObject& root, Vector2 canvasPoint, const Rect& canvas);

// A control that can be hit now, where it is drawn.
struct HittableControl {
  GameObject* control = nullptr;
  Rect drawn;
};
// Every control RaycastControls could hit now, in drawing order (the last over a point is hit).
std::vector<HittableControl> HittableControls(GameObject& root, const Rect& canvas);
// The topmost of them over a point, or null.
GameObject* TopmostAt(const std::vector<HittableControl>& controls, Vector2 canvasPoint);

// Sits on the canvas root and hit-tests the scene's touches as the frame raises them, presses and
// releases in the order they came. A press that starts on a control belongs to that control until
// it ends: the control is clicked when the finger comes up over it again, and the press reaches
// the game marked as over the interface.
class UIRaycaster : public Component {
 public:
  void Awake() override;

  // The screen the canvas is fitted to, in pixels.
  void SetScreenSize(float screenWidth, float screenHeight) { canvas_ = ScaleFor(screenWidth, screenHeight); }
  const CanvasScale& Canvas() const { return canvas_; }

  GameObject* Raycast(Vector2 canvasPoint);

  // A press at a point in canvas units: true when a control takes it. A finger that is already
  // pressing keeps its control.
  bool Press(int index, Vector2 canvasPoint);
  // The end of a press: clicks its control when the point is still over it (and it is still the
  // topmost one). True when it clicked.
  bool Release(int index, Vector2 canvasPoint);
  bool IsPressing(int index) const;

 private:
  void OnPress(Finger& finger);
  void OnFingerUp(const Finger& finger);

  CanvasScale canvas_;
  std::vector<std::pair<int, Ref<GameObject>>> pressed_;
};

}  // namespace Engine::UI
