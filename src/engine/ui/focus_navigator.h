#pragma once

#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_raycaster.h"

namespace Engine::UI {

// The keys' and pads' way through the interface; it sits on the canvas root beside the
// UIRaycaster. The controls it moves between are the buttons and switches a finger can hit now
// (HittableControls) at the middle of where their ring goes, so a control under another or under a see-through
// window is skipped. The arrows move the focus to the nearest of them that way, Space and Enter
// press the focused control where it is drawn, through the same hit test and click a finger's
// press and release take; with nothing focused they are a finger for the game. Any key shows the
// ring around the focused control; a press on the screen hides it and drops the focus. When the
// focused control can no longer be hit, the focus goes to the control the screen starts on
// (FocusHint), if one shows.
class FocusNavigator : public Component {
 public:
  // Drawn around the focused control while the keys are in use: an object straight under the
  // canvas root with a RectTransform, drawn last.
  Ref<GameObject> ring;
  // How far the ring stands out from the control, in canvas units.
  float ringMargin = 10.0f;

  void Awake() override;
  void LateUpdate() override;

  // The control the keys press now, whether or not the ring shows.
  GameObject* Focused();

 private:
  struct Target {
    GameObject* control = nullptr;
    Rect ring;  // where the ring goes; its middle is where the keys press
  };

  std::vector<Target> Targets() const;
  // The focused target: the one focused, else the one the screen starts on; null when none shows.
  const Target* Current(const std::vector<Target>& targets);
  void Move(Vector2 direction);
  void PressKey(bool down);
  void OnKeyDown(KeyCode key);
  void OnKeyUp(KeyCode key);
  void OnPress(Finger& finger);

  Ref<UIRaycaster> raycaster_;
  Ref<GameObject> focused_;
  bool keysInUse_ = false;
  int pressKeysHeld_ = 0;
  // Where the keys' finger went down on a control, in screen units; empty while it is the game's.
  std::optional<Vector2> pressedAt_;
};

}  // namespace Engine::UI
