#include "engine/ui/ui_raycaster.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace Engine::UI {

namespace {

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

// Walks one subtree in drawing order, inside the parent's rectangle.
void Walk(GameObject& object, GroupState state, const Rect& parentRect, const Rect& canvas, Vector2 point,
          GameObject*& hit) {
  if (!object.ActiveInHierarchy() || object.IsDestroyQueued()) return;
  for (const auto& component : object.Components()) {
    const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
    if (group && group->Enabled()) state = state.With(*group);
  }
  // Nothing under a group that lets touches through can be hit.
  if (!state.blocksRaycasts) return;
  const auto* rectTransform = object.GetComponent<RectTransform>();
  // Under an object without a RectTransform layout starts again from the canvas root, as in WorldRect.
  const Rect rect = rectTransform ? rectTransform->PlacedIn(parentRect) : canvas;
  if (rectTransform && state.interactable && rect.Contains(point) && TakesTouches(object)) hit = &object;
  for (Transform* child : object.GetTransform().Children()) {
    Walk(child->GetGameObject(), state, rect, canvas, point, hit);
  }
}

}  // namespace

GameObject* RaycastControls(GameObject& root, Vector2 canvasPoint, const Rect& canvas) {
  // The root's ancestors still count: their groups and their rectangles.
  GroupState state;
  Rect parentRect = canvas;
  if (const Transform* parent = root.GetTransform().Parent()) {
    state = EffectiveGroupState(parent->GetGameObject());
    if (const auto* parentTransform = parent->GetGameObject().GetComponent<RectTransform>()) {
      parentRect = parentTransform->WorldRect(canvas);
    }
  }
  GameObject* hit = nullptr;
  Walk(root, state, parentRect, canvas, canvasPoint, hit);
  return hit;
}

void UIRaycaster::Awake() { GetScene().GetInput().OnFingerUp.Subscribe(this, &UIRaycaster::OnFingerUp); }

GameObject* UIRaycaster::Raycast(Vector2 canvasPoint) {
  if (!IsActiveAndEnabled()) return nullptr;
  return RaycastControls(GetGameObject(), canvasPoint, canvas_.RootRect());
}

bool UIRaycaster::QueueFingerDown(int index, float screenX, float screenY) {
  const bool overGui = Press(index, canvas_.ScreenToCanvas(screenX, screenY));
  GetScene().GetInput().QueueFingerDown(index, screenX, screenY, overGui);
  return overGui;
}

void UIRaycaster::QueueFingerUp(int index, float screenX, float screenY) {
  GetScene().GetInput().QueueFingerUp(index, screenX, screenY);
}

bool UIRaycaster::Press(int index, Vector2 canvasPoint) {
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
  pressed_.erase(press);
  if (control == nullptr || Raycast(canvasPoint) != control) return false;
  RunGuarded("Click", *control, [&] {
    if (auto* button = control->GetComponent<Button>()) button->Click();
    if (auto* toggle = control->GetComponent<Toggle>()) toggle->Click();
  });
  return true;
}

void UIRaycaster::OnFingerUp(const Finger& finger) {
  Release(finger.index, canvas_.ScreenToCanvas(finger.screenX, finger.screenY));
}

}  // namespace Engine::UI
