#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/math_types.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

class MoneyValue;

// Small builders for the interface's layout, in canvas units (720 wide, y up).
namespace InterfaceParts {

// The look of the interface. White text on the accent and the green, and the
// accent on white, stand out at least 4.5 : 1; so does text on the shade over the sky.
inline constexpr Engine::Color kAccent{0.84f, 0.1f, 0.36f, 1.0f};
inline constexpr Engine::Color kInk{0.2f, 0.16f, 0.3f, 1.0f};
inline constexpr Engine::Color kTrack{1.0f, 1.0f, 1.0f, 0.5f};
inline constexpr Engine::Color kBackdrop{0.1f, 0.06f, 0.2f, 0.55f};
// The pills of the counters and the rivals over the sky.
inline constexpr Engine::Color kShade{0.1f, 0.06f, 0.2f, 0.7f};
inline constexpr Engine::Color kGreen{0.04f, 0.5f, 0.3f, 1.0f};
// A price the player cannot pay yet.
inline constexpr Engine::Color kOutOfReach{0.42f, 0.41f, 0.47f, 1.0f};
// A counter's caption: a pale gold that reads on the counters' dark pills.
inline constexpr Engine::Color kCaption{1.0f, 0.9f, 0.6f, 1.0f};
// The smallest text: letters 35 units from ascent to descent, an em of 11.3 px on the smallest
// window (320 x 480, 0.375 px a unit).
inline constexpr float kLeastTextSize = 35.0f;
// The top row of the menu, the HUD and the win window: the TOTAL counter by the left edge (and
// the Watch pill that mirrors it by the right), THIS LEVEL beside it, apart by a gap.
inline constexpr float kTopRowY = -70.0f;
inline constexpr Engine::UI::Vector2 kCounterSize{250.0f, 84.0f};
inline constexpr float kTopRowInset = 20.0f + kCounterSize.x * 0.5f;  // TOTAL's middle from the edge
inline constexpr Engine::UI::Vector2 kLevelCounterSize{285.0f, 84.0f};
inline constexpr float kLevelCounterX = kTopRowInset + kCounterSize.x * 0.5f + 20.0f + kLevelCounterSize.x * 0.5f;
// The cards' plain buttons, under white text.
inline constexpr Engine::Color kPlain{0.45f, 0.4f, 0.66f, 1.0f};
// The red of a cross: the cards' close buttons and the settings' off marks.
inline constexpr Engine::Color kMark{1.0f, 0.36f, 0.42f, 1.0f};

Engine::GameObject* Create(Engine::Scene& scene, Engine::Transform& parent, const std::string& name);
// A fixed-size element placed relative to an anchor point of its parent.
Engine::UI::RectTransform* Place(Engine::GameObject& object, Engine::UI::Vector2 anchor, Engine::UI::Vector2 position,
                                 Engine::UI::Vector2 size);
// An element covering its parent, inset by `inset` on each side.
Engine::UI::RectTransform* Stretch(Engine::GameObject& object, float inset = 0.0f);
Engine::UI::Image* AddImage(Engine::GameObject& object, const std::string& sprite, Engine::Color color);
// A label covering its object's rectangle.
Engine::UI::Label* AddLabel(Engine::Scene& scene, Engine::Transform& parent, const std::string& name,
                            const std::string& text, float size, Engine::Color color = Engine::Color::White());
// Text over the moving scene: light letters with a dark edge all round.
void Outline(Engine::UI::Label& label);
// A rounded button with a label.
Engine::UI::Button* AddButton(Engine::Scene& scene, Engine::Transform& parent, const std::string& name,
                              Engine::UI::Vector2 anchor, Engine::UI::Vector2 position, Engine::UI::Vector2 size,
                              Engine::Color color, const std::string& text);

// A card's close button: a white cross on red in its top right corner.
Engine::UI::Button* AddCloseButton(Engine::Scene& scene, Engine::Transform& card, const std::string& name);

// A coin counter: a coin (its first child, "Coin"), a caption saying what it counts ("Caption")
// over a number counting to each new value ("Value").
MoneyValue* AddMoneyCounter(Engine::Scene& scene, Engine::Transform& parent, const std::string& name,
                            const std::string& caption, Engine::UI::Vector2 position, Engine::UI::Vector2 size,
                            bool collectedOnLevel);

}  // namespace InterfaceParts
