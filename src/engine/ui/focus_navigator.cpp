/*
 * Turns key events into focus moves and into presses by a finger of their own. The list of targets
 * is rebuilt for each query, move, press and ring update, and Current then matches the remembered
 * control against it, so a control that can't be hit loses the focus. Key handlers change the
 * focus and the keys-in-use flag; LateUpdate reads them to place or hide the ring.
 */
#include "engine/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/drawn_placement.h"
#include "engine/ui/focus_hint.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

namespace Engine::UI {

namespace {

bool CoversWhole(const Rect& drawn, const Rect& canvas) {
  return drawn.x <= canvas.x && drawn.y <= canvas.y && drawn.XMax() >= canvas.XMax() && drawn.YMax() >= canvas.YMax();
}

// A control 40 ahead and 30 to the side scores 40 + 2 * 30 = 100, so one straight ahead at 90 wins
// over it.
constexpr float kSidewaysWeight = 2.0f;

// How `to` lies from `from` going `direction` (one of the four axes).
struct Gaps {
  bool ahead = false;     // it begins where `from` ends, or beyond
  float along = 0.0f;     // between the facing edges
  float sideways = 0.0f;  // between the edges across, 0 when they overlap
  float offLine = 0.0f;   // between the centres across
};

// Turning both rectangles lets one set of formulas serve all four directions. Going left, a
// rectangle spanning 100 to 150 becomes -150 to -100, so its left edge faces forward.
Gaps GapsBetween(const Rect& from, const Rect& to, Vector2 direction) {
  // The rectangles turned so that `direction` points along +x.
  const auto turned = [&](const Rect& r) {
    if (direction.x > 0.0f) return Rect{r.x, r.y, r.width, r.height};
    if (direction.x < 0.0f) return Rect{-r.XMax(), r.y, r.width, r.height};
    if (direction.y > 0.0f) return Rect{r.y, r.x, r.height, r.width};
    return Rect{-r.YMax(), r.x, r.height, r.width};
  };
  const Rect a = turned(from);
  const Rect b = turned(to);
  // Neighbours that overlap by up to half a unit still count as ahead; their negative gap is then
  // raised to 0.
  constexpr float kTouching = 0.5f;
  Gaps gaps;
  gaps.ahead = b.x >= a.XMax() - kTouching;
  gaps.along = std::max(0.0f, b.x - a.XMax());
  gaps.sideways = std::max({0.0f, b.y - a.YMax(), a.y - b.YMax()});
  gaps.offLine = std::abs(b.Center().y - a.Center().y);
  return gaps;
}

}  // namespace

void FocusNavigator::Awake() {
  raycaster_ = GetGameObject().GetComponent<UIRaycaster>();
  Input& input = GetScene().GetInput();
  input.OnKeyDown.Subscribe(this, &FocusNavigator::OnKeyDown);
  input.OnKeyUp.Subscribe(this, &FocusNavigator::OnKeyUp);
  input.OnPressHitTest.Subscribe(this, &FocusNavigator::OnPress);
}

std::vector<FocusNavigator::Target> FocusNavigator::Targets() const {
  std::vector<Target> targets;
  const UIRaycaster* raycaster = raycaster_.Get();
  if (raycaster == nullptr || !raycaster->IsActiveAndEnabled()) return targets;
  const Rect canvas = raycaster->Canvas().RootRect();
  // The full list is kept for TopmostAt, so that controls the keys can't focus, such as sliders,
  // still hide what lies under them.
  const std::vector<HittableControl> controls = HittableControls(GetGameObject(), canvas);
  for (const HittableControl& hittable : controls) {
    // The keys press buttons and switches; a slider only shows a value.
    if (!hittable.control->GetComponent<Button>() && !hittable.control->GetComponent<Toggle>()) continue;
    Rect around = hittable.drawn;
    const auto* hint = hittable.control->GetComponent<FocusHint>();
    if (hint != nullptr && hint->ringAround) {
      around = PlacementOf(*hint->ringAround, canvas).Drawn();
    } else if (CoversWhole(around, canvas)) {
      continue;
    }
    // Tested at the ring's centre because PressKey puts the finger there; for a hinted control
    // that can be far from its own middle.
    if (TopmostAt(controls, around.Center()) == hittable.control) targets.push_back({hittable.control, around});
  }
  return targets;
}

// Also updates focused_, to the starting control or to null. The result points into the caller's
// vector, which must outlive it.
const FocusNavigator::Target* FocusNavigator::Current(const std::vector<Target>& targets) {
  for (const Target& target : targets) {
    if (target.control == focused_.Get()) return &target;
  }
  for (const Target& target : targets) {
    const auto* hint = target.control->GetComponent<FocusHint>();
    if (hint != nullptr && hint->startsHere) {
      focused_ = target.control;
      return &target;
    }
  }
  focused_ = nullptr;
  return nullptr;
}

// Goes through Current, so merely asking can change the stored focus.
GameObject* FocusNavigator::Focused() {
  const std::vector<Target> targets = Targets();
  const Target* current = Current(targets);
  return current ? current->control : nullptr;
}

void FocusNavigator::Move(Vector2 direction) {
  const std::vector<Target> targets = Targets();
  // Must be read before the flag is set below, or the first key would move the focus instead of
  // just showing it.
  const bool ringShown = keysInUse_ && Current(targets) != nullptr;
  keysInUse_ = true;
  const Target* from = Current(targets);
  if (from != nullptr && !ringShown) return;  // the first key only shows where the focus is
  const auto ahead = [&](const Target& target) {
    const Vector2 c = target.ring.Center();
    return c.x * direction.x + c.y * direction.y;
  };
  const Target* best = nullptr;
  // Going up, this picks the lowest control; going right, the leftmost.
  if (from == nullptr) {
    // With nothing focused, the control first met coming from that side.
    for (const Target& target : targets) {
      if (best == nullptr || ahead(target) < ahead(*best)) best = &target;
    }
  } else {
    // The nearest wholly ahead, by the gap between their edges, the sideways gap counting double;
    // of two as near, the one more nearly in line.
    const Rect& at = from->ring;
    float bestScore = 0.0f;
    float bestOffLine = 0.0f;
    for (const Target& target : targets) {
      if (target.control == from->control) continue;
      const Gaps gaps = GapsBetween(at, target.ring, direction);
      if (!gaps.ahead) continue;
      const float score = gaps.along + kSidewaysWeight * gaps.sideways;
      if (best == nullptr || score < bestScore || (score == bestScore && gaps.offLine < bestOffLine)) {
        best = &target;
        bestScore = score;
        bestOffLine = gaps.offLine;
      }
    }
  }
  if (best != nullptr) focused_ = best->control;
}

void FocusNavigator::PressKey(bool down) {
  Input& input = GetScene().GetInput();
  if (down) {
    // Space and Enter share one finger: the second key held down adds to the count without a
    // second press.
    if (++pressKeysHeld_ > 1) return;
    const std::vector<Target> targets = Targets();
    const Target* target = Current(targets);
    // No target, so the finger goes down without a position, and clearing pressedAt_ makes the
    // release match.
    if (target == nullptr) {
      pressedAt_.reset();
      input.QueueFingerDown(kKeyFinger);
      return;
    }
    // The raycaster needs no null check here, since Targets returns nothing without one.
    const Vector2 at = raycaster_->Canvas().CanvasToScreen(target->ring.Center());
    // Remembered so that the release lands where the press did, even if the focus or the control
    // has moved since.
    pressedAt_ = at;
    input.QueueFingerDownOnScreen(kKeyFinger, at.x, at.y);
    return;
  }
  // A release with no counted press is ignored, and while the other key is still held the finger
  // stays down.
  if (pressKeysHeld_ == 0 || --pressKeysHeld_ > 0) return;
  if (pressedAt_) {
    input.QueueFingerUp(kKeyFinger, pressedAt_->x, pressedAt_->y);
  } else {
    input.QueueFingerUp(kKeyFinger);
  }
}

void FocusNavigator::OnKeyDown(KeyCode key) {
  switch (key) {
    case KeyCode::Up:
      Move({0.0f, 1.0f});
      return;
    case KeyCode::Down:
      Move({0.0f, -1.0f});
      return;
    case KeyCode::Left:
      Move({-1.0f, 0.0f});
      return;
    case KeyCode::Right:
      Move({1.0f, 0.0f});
      return;
    case KeyCode::Space:
    case KeyCode::Enter:
      // Set without going through Move, so a press acts at once even when the ring was hidden.
      keysInUse_ = true;
      PressKey(true);
      return;
    case KeyCode::Escape:
    case KeyCode::Back:
      // These keys bring up the ring but neither move the focus nor press.
      keysInUse_ = true;
      return;
    default:
      return;
  }
}

void FocusNavigator::OnKeyUp(KeyCode key) {
  if (key == KeyCode::Space || key == KeyCode::Enter) PressKey(false);
}

void FocusNavigator::OnPress(Finger& finger) {
  // The keys' own finger must not count as a touch, or each key press would drop the focus it is
  // using.
  if (finger.index == kKeyFinger) return;
  keysInUse_ = false;
  focused_ = nullptr;
}

void FocusNavigator::LateUpdate() {
  GameObject* shownRing = ring.Get();
  if (shownRing == nullptr) return;
  // Targets are gathered only while the keys are in use, which spares the hit tests on other
  // frames.
  const std::vector<Target> targets = keysInUse_ ? Targets() : std::vector<Target>{};
  const Target* current = keysInUse_ ? Current(targets) : nullptr;
  if (current == nullptr) {
    if (shownRing->ActiveSelf()) shownRing->SetActive(false);
    return;
  }
  if (auto* rect = shownRing->GetComponent<RectTransform>()) {
    // Pinning anchors and pivot to the lower-left corner makes anchoredPosition a plain canvas
    // coordinate, given a ring straight under the root. A target at x 100, 200 wide, with margin
    // 10 gives x 90 and width 220.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 0.0f};
    rect->anchoredPosition = {current->ring.x - ringMargin, current->ring.y - ringMargin};
    rect->sizeDelta = {current->ring.width + 2.0f * ringMargin, current->ring.height + 2.0f * ringMargin};
  }
  if (!shownRing->ActiveSelf()) shownRing->SetActive(true);
}

}  // namespace Engine::UI
