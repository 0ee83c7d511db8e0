/*
 * Builds interface elements from engine objects and components: bare objects, rectangles, images
 * and labels first, then buttons and a coin counter composed from them. Each composite creates its
 * object under the given parent, gives it a rectangle through Place or Stretch, then adds the
 * visuals and children. The builders keep no state of their own; callers get back a pointer to the
 * part they are likely to adjust or wire up.
 */
#include "scene/interface_parts.h"

#include "ui/money_value.h"

namespace InterfaceParts {

Engine::GameObject* Create(Engine::Scene& scene, Engine::Transform& parent, const std::string& name) {
  return scene.CreateGameObject(name, &parent);
}

// Both anchors sit on one point, so the parent's size adds nothing and sizeDelta is the element's
// whole size. This adds the RectTransform itself, so an object goes through either Place or
// Stretch, not both.
Engine::UI::RectTransform* Place(Engine::GameObject& object, Engine::UI::Vector2 anchor, Engine::UI::Vector2 position,
                                 Engine::UI::Vector2 size) {
  auto* rect = object.AddComponent<Engine::UI::RectTransform>();
  rect->anchorMin = anchor;
  rect->anchorMax = anchor;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}

Engine::UI::RectTransform* Stretch(Engine::GameObject& object, float inset) {
  auto* rect = object.AddComponent<Engine::UI::RectTransform>();
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  // With the anchors on the parent's corners, sizeDelta is added to the parent's size: an inset of
  // 20 in a 72-unit square leaves 72 - 40 = 32.
  rect->sizeDelta = {-2.0f * inset, -2.0f * inset};
  return rect;
}

Engine::UI::Image* AddImage(Engine::GameObject& object, const std::string& sprite, Engine::Color color) {
  auto* image = object.AddComponent<Engine::UI::Image>();
  image->sprite = sprite;
  image->color = color;
  return image;
}

Engine::UI::Label* AddLabel(Engine::Scene& scene, Engine::Transform& parent, const std::string& name,
                            const std::string& text, float size, Engine::Color color) {
  Engine::GameObject* object = Create(scene, parent, name);
  // Gives the label the rectangle that AddMoneyCounter later fetches and dereferences unchecked.
  Stretch(*object);
  auto* label = object->AddComponent<Engine::UI::Label>();
  label->SetText(text);
  label->fontSize = size;
  label->color = color;
  return label;
}

void Outline(Engine::UI::Label& label) { label.outline = kInk; }

Engine::UI::Button* AddButton(Engine::Scene& scene, Engine::Transform& parent, const std::string& name,
                              Engine::UI::Vector2 anchor, Engine::UI::Vector2 position, Engine::UI::Vector2 size,
                              Engine::Color color, const std::string& text) {
  Engine::GameObject* object = Create(scene, parent, name);
  Place(*object, anchor, position, size);
  AddImage(*object, "Pill", color);
  // The letters scale with the button's height: 100 units high gives a text size of 45.
  AddLabel(scene, object->GetTransform(), "Text", text, size.y * 0.45f);
  return object->AddComponent<Engine::UI::Button>();
}

Engine::UI::Button* AddCloseButton(Engine::Scene& scene, Engine::Transform& card, const std::string& name) {
  // The caption is empty because the cross, a stretched child image, takes its place.
  Engine::UI::Button* close = AddButton(scene, card, name, {1.0f, 1.0f}, {-60.0f, -60.0f}, {72.0f, 72.0f}, kMark, "");
  Engine::GameObject* cross = Create(scene, close->GetTransform(), "Cross");
  Stretch(*cross, 20.0f);
  AddImage(*cross, "Close", Engine::Color::White());
  return close;
}

MoneyValue* AddMoneyCounter(Engine::Scene& scene, Engine::Transform& parent, const std::string& name,
                            const std::string& caption, Engine::UI::Vector2 position, Engine::UI::Vector2 size,
                            bool collectedOnLevel) {
  Engine::GameObject* counter = Create(scene, parent, name);
  Place(*counter, {0.0f, 1.0f}, position, size);
  AddImage(*counter, "Pill", kShade);
  // Created before the labels, which keeps it the counter's first child.
  Engine::GameObject* coin = Create(scene, counter->GetTransform(), "Coin");
  Place(*coin, {0.0f, 0.5f}, {36.0f, 0.0f}, {52.0f, 52.0f});
  AddImage(*coin, "Coin", Engine::Color::White());
  // The caption over the figure, both between the coin and the pill's round end: 70 units from
  // the left, 20 from the right.
  constexpr float kTextLeft = 70.0f;
  constexpr float kTextRight = 20.0f;
  // Unequal margins move the text's middle by half their difference, here 25. In a counter 250
  // wide the text is 250 - 90 = 160 wide, centred at 125 + 25 = 150, so it runs from 70 to 230.
  constexpr float kTextX = (kTextLeft - kTextRight) * 0.5f;
  const float half = size.y * 0.5f;
  Engine::UI::Label* label = AddLabel(scene, counter->GetTransform(), "Caption", caption, kLeastTextSize, kCaption);
  label->dropShadow = false;
  // The pill's height cancels out, leaving a caption 36 high whatever the counter's size.
  label->GetGameObject().GetComponent<Engine::UI::RectTransform>()->sizeDelta = {-kTextLeft - kTextRight,
                                                                                 36.0f - size.y};
  // Centred 23 below the pill's top, as the figure is 23 above its bottom. At a height of 84 the
  // middles are 38 apart and the half heights add up to 37; below 83 the two rectangles overlap.
  label->GetGameObject().GetComponent<Engine::UI::RectTransform>()->anchoredPosition = {kTextX, half - 23.0f};
  label->alignment = Engine::UI::TextAlignment::Left;
  Engine::UI::Label* text = AddLabel(scene, counter->GetTransform(), "Value", "0", 36.0f);
  text->GetGameObject().GetComponent<Engine::UI::RectTransform>()->sizeDelta = {-kTextLeft - kTextRight,
                                                                                38.0f - size.y};
  text->GetGameObject().GetComponent<Engine::UI::RectTransform>()->anchoredPosition = {kTextX, 23.0f - half};
  text->alignment = Engine::UI::TextAlignment::Left;
  auto* value = counter->AddComponent<MoneyValue>();
  value->collectedOnLevel = collectedOnLevel;
  value->MoneyText = text;
  value->duration = 0.6f;
  return value;
}

}  // namespace InterfaceParts
