#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/easing.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"

namespace Vantor::UI {

struct CanvasGroupWindowSceneValues {
  bool hasCloseButton = false;
  Engine::Ref<Engine::UI::Button> closeButton;
  Engine::Easing ease = Engine::Easing::OutQuad;
  float fadeTime = 0.25f;
  float showDelay = 0.0f;
  float hideDelay = 0.0f;
  bool fullInteractable = true;
};

// A full-screen window shown and hidden only by fading its canvas group and switching its input;
// its object stays active. Fades ignore the time scale, so windows work while the game is paused.
// Fades are never stopped: a show during a hide runs alongside it, each firing its completion.
class CanvasGroupWindow : public Engine::Component {
 public:
  using SceneValues = CanvasGroupWindowSceneValues;

  explicit CanvasGroupWindow(SceneValues values);

  void Start() override;

  virtual void ShowWindow(std::function<void()> onCompleted);
  void SimpleShowWindow();
  virtual void HideWindow();
  virtual void HideWindow(std::function<void()> onCompleted);
  virtual void DisableWindow();

  Engine::UI::CanvasGroup* Group() const { return canvasGroup_.Get(); }

 protected:
  float fadeTime;
  float showDelay;

 private:
  Engine::UI::CanvasGroup* TheGroup();
  void FadeTo(float alpha, float delay, std::function<void()> onCompleted);

  Engine::Ref<Engine::UI::CanvasGroup> canvasGroup_;
  bool hasCloseButton_;
  Engine::Ref<Engine::UI::Button> closeButton_;
  Engine::Easing ease_;
  float hideDelay_;
  bool fullInteractable_;
};

}  // namespace Vantor::UI
