/*
 * Hit-tests touches by flattening the object tree into a list of controls in drawing order and
 * searching that list from its end. Group state and placement are carried down the walk, so each
 * control is judged with its ancestors taken into account. The list is rebuilt for every raycast,
 * so movement or hiding between press and release counts. A press stores its control in pressed_
 * by finger index; the release removes that entry, casts again and clicks only if the same control
 * comes back.
 */
#include "engine/ui/ui_raycaster.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/drawn_placement.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace Engine::UI {

namespace {

// One enabled, accepting component is enough: a non-interactable button does not end the search,
// so a toggle or slider further along can still take the touch. Sliders are taken on being enabled
// alone.
bool TakesTouches(const GameObject& object) {
  for (const auto& component : object.Components()) {
    if (!component->Enabled()) continue;
    if (const auto* button = dynamic_cast<const Button*>(component.get())) {
      if (button->interactable) return true;
    } else if (const auto* toggle = dynamic_cast<const Toggle*>(component.get())) {
      if (toggle->interactable) return true;
    } else if (dynamic_cast<const Slider*>(component.get())) {
      return true;
    }
  }
  return false;
}

// Walks one subtree in drawing order, placed as the interface draws it.
void Walk(GameObject& object, GroupState state, const DrawnPlacement& parent, const Rect& canvas,
          std::vector<HittableControl>& hittable) {
  if (!object.ActiveInHierarchy() || object.IsDestroyQueued()) return;
  for (const auto& component : object.Components()) {
    const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
    // The state is this call's own copy, so a group affects this object and its descendants but
    // not its siblings.
    if (group && group->Enabled()) state = state.With(*group);
  }
  // Nothing under a group that lets touches through, or that is not drawn at all, can be hit.
  if (!state.blocksRaycasts || state.alpha <= 0.0f) return;
  const DrawnPlacement placement = parent.Child(object, canvas);
  // A control scaled to nothing covers nothing, not even the point it shrank to.
  const Rect drawn = placement.Drawn();
  const bool covers = drawn.width > 0.0f && drawn.height > 0.0f;
  // Failing this test leaves out only this object; its children are still walked and judged for
  // themselves.
  if (covers && state.interactable && object.GetComponent<RectTransform>() && TakesTouches(object)) {
    hittable.push_back({&object, drawn});
  }
  for (Transform* child : object.GetTransform().Children()) {
    Walk(child->GetGameObject(), state, placement, canvas, hittable);
  }
}

}  // namespace

std::vector<HittableControl> HittableControls(GameObject& root, const Rect& canvas) {
  // The root's ancestors still count: their groups, their rectangles and their scales.
  GroupState state;
  DrawnPlacement outer = DrawnPlacement::Canvas(canvas);
  if (const Transform* parent = root.GetTransform().Parent()) {
    state = EffectiveGroupState(parent->GetGameObject());
    outer = PlacementOf(parent->GetGameObject(), canvas);
  }
  std::vector<HittableControl> hittable;
  Walk(root, state, outer, canvas, hittable);
  return hittable;
}

GameObject* TopmostAt(const std::vector<HittableControl>& controls, Vector2 canvasPoint) {
  // Walks backwards because later entries are drawn on top: if entries 2 and 5 both contain the
  // point, 5 is returned.
  for (auto at = controls.rbegin(); at != controls.rend(); ++at) {
    if (at->drawn.Contains(canvasPoint)) return at->control;
  }
  return nullptr;
}

GameObject* RaycastControls(GameObject& root, Vector2 canvasPoint, const Rect& canvas) {
  return TopmostAt(HittableControls(root, canvas), canvasPoint);
}

void UIRaycaster::Awake() {
  GetScene().GetInput().OnPressHitTest.Subscribe(this, &UIRaycaster::OnPress);
  GetScene().GetInput().OnFingerUp.Subscribe(this, &UIRaycaster::OnFingerUp);
}

GameObject* UIRaycaster::Raycast(Vector2 canvasPoint) {
  if (!IsActiveAndEnabled()) return nullptr;
  return RaycastControls(GetGameObject(), canvasPoint, canvas_.RootRect());
}

bool UIRaycaster::Press(int index, Vector2 canvasPoint) {
  // Returns before adding a second entry, so a finger index has at most one in pressed_ and
  // Release needs to erase just one.
  if (IsPressing(index)) return true;
  GameObject* hit = Raycast(canvasPoint);
  if (hit == nullptr) return false;
  pressed_.emplace_back(index, Ref<GameObject>(hit));
  return true;
}

bool UIRaycaster::IsPressing(int index) const {
  return std::any_of(pressed_.begin(), pressed_.end(), [&](const auto& press) { return press.first == index; });
}

bool UIRaycaster::Release(int index, Vector2 canvasPoint) {
  auto press = std::find_if(pressed_.begin(), pressed_.end(), [&](const auto& p) { return p.first == index; });
  if (press == pressed_.end()) return false;
  GameObject* control = press->second.Get();
  // The entry goes whether or not a click follows, and before the click runs, so a listener
  // already sees this finger as free. The control has to be read out first, as erasing invalidates
  // the iterator.
  pressed_.erase(press);
  // A disabled raycaster gets null from Raycast, so a press begun earlier ends here without a
  // click.
  if (control == nullptr || Raycast(canvasPoint) != control) return false;
  RunGuarded("Click", *control, [&] {
    if (auto* button = control->GetComponent<Button>()) button->Click();
    if (auto* toggle = control->GetComponent<Toggle>()) toggle->Click();
  });
  return true;
}

void UIRaycaster::OnPress(Finger& finger) {
  // The flag is only ever raised here: a press that hits no control leaves it as it was.
  if (Press(finger.index, canvas_.ScreenToCanvas(finger.screenX, finger.screenY))) finger.startedOverGui = true;
}

void UIRaycaster::OnFingerUp(const Finger& finger) {
  Release(finger.index, canvas_.ScreenToCanvas(finger.screenX, finger.screenY));
}

}  // namespace Engine::UI
