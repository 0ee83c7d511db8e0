#include "scene/result_window_parts.h"

#include "engine/ui/canvas_group.h"
#include "scene/interface_parts.h"

namespace ResultWindowParts {

using namespace InterfaceParts;

namespace {

// How far off screen the header's labels wait before they slide in.
constexpr float kHeaderSlide = 720.0f;

Engine::UI::Label* HeaderLabel(Engine::Scene& scene, Engine::Transform& parent, const std::string& name,
                               const std::string& text, float y, float size, float slideFrom) {
  Engine::UI::Label* label = AddLabel(scene, parent, name, text, size);
  auto* rect = label->GetGameObject().GetComponent<Engine::UI::RectTransform>();
  rect->anchorMin = {0.0f, 1.0f};
  rect->anchoredPosition = {0.0f, y};
  // As tall as its line, so the two labels of a header stay clear of each other.
  rect->sizeDelta = {-40.0f, size * 1.1f};
  label->GetTransform().SetLocalPosition({slideFrom, 0.0f, 0.0f});
  return label;
}

}  // namespace

Vantor::UI::CanvasGroupWindow::SceneValues ResultFade() {
  Vantor::UI::CanvasGroupWindow::SceneValues values;
  values.ease = Engine::Easing::OutQuad;
  values.fadeTime = 0.3f;
  values.showDelay = 0.5f;
  return values;
}

Engine::GameObject* HiddenWindowObject(Engine::Scene& scene, Engine::Transform& canvas, const std::string& name) {
  Engine::GameObject* root = Create(scene, canvas, name);
  Stretch(*root);
  auto* group = root->AddComponent<Engine::UI::CanvasGroup>();
  group->SetAlpha(0.0f);
  group->interactable = false;
  group->blocksRaycasts = false;
  AddImage(*root, "", kBackdrop);
  return root;
}

Vantor::UI::Header MakeHeader(Engine::Scene& scene, Engine::Transform& parent, const std::string& action,
                              Engine::Color32 actionColour) {
  Vantor::UI::Header::SceneValues values;
  values.fromColorLevelLabel = {255, 255, 255, 0};
  values.fromColorActionLabel = {255, 255, 255, 0};
  values.toColorLevelLabel = {255, 255, 255, 255};
  values.toColorActionLabel = actionColour;
  values.ease = Engine::Easing::OutBack;
  values.baseDuration = 0.45f;
  values.delay = 0.1f;
  return Vantor::UI::Header(HeaderLabel(scene, parent, "Level Label", "LEVEL", -250.0f, 84.0f, -kHeaderSlide),
                            HeaderLabel(scene, parent, "Action Label", action, -360.0f, 96.0f, kHeaderSlide), values);
}

Engine::UI::Button* AddClaimButton(Engine::Scene& scene, Engine::Transform& parent, Engine::Color colour,
                                   const std::string& text) {
  Engine::UI::Button* button =
      AddButton(scene, parent, "Claim Button", {0.5f, 0.0f}, {0.0f, 300.0f}, {420.0f, 130.0f}, colour, text);
  button->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
  return button;
}

}  // namespace ResultWindowParts
