/*
 * Fades a window through its canvas group's alpha and gates its input with the group's two flags.
 * Showing turns input on only once its fade completes, while hiding turns it off before its fade
 * begins. FadeTo carries both, and it fetches the group through TheGroup so that it also works
 * before Start.
 */
#include "ui/canvas_group_window.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/scene.h"

namespace Vantor::UI {

CanvasGroupWindow::CanvasGroupWindow(SceneValues values)
    : fadeTime(values.fadeTime),
      showDelay(values.showDelay),
      hasCloseButton_(values.hasCloseButton),
      closeButton_(std::move(values.closeButton)),
      ease_(values.ease),
      hideDelay_(values.hideDelay),
      fullInteractable_(values.fullInteractable) {}

void CanvasGroupWindow::Start() {
  canvasGroup_ = GetGameObject().GetComponent<Engine::UI::CanvasGroup>();
  if (hasCloseButton_ && closeButton_) {
    // Through the virtual hide, so a derived window's own hide runs.
    closeButton_->onClick.Subscribe(this, [self = Engine::Ref<CanvasGroupWindow>(this)] {
      if (self) self->HideWindow();
    });
  }
}

// The group is looked up at start; a window driven before its start finds it now.
Engine::UI::CanvasGroup* CanvasGroupWindow::TheGroup() {
  if (!canvasGroup_) canvasGroup_ = GetGameObject().GetComponent<Engine::UI::CanvasGroup>();
  return canvasGroup_.Get();
}

void CanvasGroupWindow::FadeTo(float alpha, float delay, std::function<void()> onCompleted) {
  Engine::UI::CanvasGroup* group = TheGroup();
  // Without a group nothing is faded and onCompleted isn't called, so code waiting for it needs a
  // window with a canvas group.
  if (group == nullptr) return;
  // The tween runs on after this call returns, so both accessors check the reference; with the
  // group gone the getter answers 0.
  const Engine::Ref<Engine::UI::CanvasGroup> target(group);
  Engine::Tween tween = GetScene().Tweens().To([target] { return target ? target->Alpha() : 0.0f; },
                                               [target](float value) {
                                                 if (target) target->SetAlpha(value);
                                               },
                                               alpha, fadeTime);
  tween.SetEase(ease_).SetDelay(delay).SetIgnoreTimeScale().SetOwner(*group);
  if (onCompleted) tween.OnComplete(std::move(onCompleted));
}

void CanvasGroupWindow::ShowWindow(std::function<void()> onCompleted) {
  const Engine::Ref<CanvasGroupWindow> self(this);
  FadeTo(1.0f, showDelay, [self, done = std::move(onCompleted)] {
    if (!self) return;
    // Already filled here, even for a window shown before its start, because FadeTo went through
    // TheGroup first.
    Engine::UI::CanvasGroup* group = self->canvasGroup_.Get();
    if (self->fullInteractable_ && group != nullptr) {
      group->blocksRaycasts = true;
      group->interactable = true;
    }
    if (done) done();
  });
}

// The qualified name bypasses virtual dispatch, so a derived ShowWindow isn't run from here.
void CanvasGroupWindow::SimpleShowWindow() { CanvasGroupWindow::ShowWindow(nullptr); }

void CanvasGroupWindow::HideWindow() { CanvasGroupWindow::HideWindow(nullptr); }

void CanvasGroupWindow::HideWindow(std::function<void()> onCompleted) {
  if (Engine::UI::CanvasGroup* group = TheGroup()) {
    group->blocksRaycasts = false;
    group->interactable = false;
  }
  FadeTo(0.0f, hideDelay_, std::move(onCompleted));
}

// Hides at once, with no delay or callback. A fade already under way isn't stopped and goes on
// setting the alpha.
void CanvasGroupWindow::DisableWindow() {
  if (Engine::UI::CanvasGroup* group = TheGroup()) {
    group->blocksRaycasts = false;
    group->interactable = false;
    group->SetAlpha(0.0f);
  }
}

}  // namespace Vantor::UI
