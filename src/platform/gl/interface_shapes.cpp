/*
 * Turns a sprite's name and a rectangle into coloured shapes, given in canvas units and appended
 * to the caller's list. Stretched panels are worked out in code, while icons and flags come from
 * tables that are built on first use and hold sizes as fractions. A lookup by name picks the
 * entry, and each of its parts is scaled to the rectangle and multiplied by the tint. Parts are
 * appended from back to front, so the order within a table entry decides what covers what. A new
 * name that is not in a table needs both a branch in the drawing function and a place in the list
 * of known names.
 */
#include "platform/gl/interface_shapes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace Gl {
namespace {

// In canvas units, not a fraction, so large and small panels have equal corners until Stretched
// has to cap the radius.
constexpr float kPanelCornerRadius = 32.0f;
// The keys' focus ring: a dark band outside a light one, so that it shows on the light cards and
// on the dark pills alike; its corners no rounder than a card's at the ring's distance.
constexpr float kFocusRingBand = 5.0f;
constexpr float kFocusRingCornerRadius = 48.0f;

// A shape of an icon, in the icon's square: x and y from 0 to 1 from its lower-left corner, sizes
// as fractions of its side.
struct IconPart {
  ShapeKind kind;
  // The part's centre, not its corner, and its full size before rotation. The triangle of "Play"
  // is 0.8 by 0.7 and turned by -90, so it covers 0.7 across and 0.8 up.
  float x, y, width, height;
  // For a Star this is the ratio of inner to outer radius rather than a fraction of the icon's
  // side, so it is not scaled when the icon is placed.
  float radius = 0.0f;
  float thickness = 0.0f;
  // Degrees anticlockwise: the upward Triangle points left at 90 and right at -90.
  float rotation = 0.0f;
  // White takes on the tint unchanged, so a part with no colour of its own is drawn in exactly the
  // image's tint.
  Engine::Color color = Engine::Color::White();
};

// Parts are drawn in the order listed, so details such as the skull's eyes must come after the
// shape they lie on.
struct Icon {
  std::string_view name;
  std::vector<IconPart> parts;
};

// Also the dark outer band of the focus ring, so a change here shows outside the icons too.
constexpr Engine::Color kInk{0.16f, 0.13f, 0.22f, 1.0f};
constexpr Engine::Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Engine::Color kDeepGold{0.93f, 0.6f, 0.08f, 1.0f};
constexpr Engine::Color kPaleGold{1.0f, 0.93f, 0.55f, 1.0f};

// A thick ring with eight teeth around it. The ring reaches from 0.14 to 0.32 of the side from the
// middle and each tooth from 0.26 to 0.48, so they overlap and no gap shows between them.
std::vector<IconPart> Gear() {
  std::vector<IconPart> parts{{ShapeKind::Box, 0.5f, 0.5f, 0.64f, 0.64f, 0.32f, 0.18f}};
  for (int tooth = 0; tooth < 8; ++tooth) {
    const float angle = 45.0f * static_cast<float>(tooth);
    const float radians = angle * 3.14159265f / 180.0f;
    // The tooth's centre is the upward direction turned anticlockwise by `angle`, hence the minus
    // before the sine, and the box is turned by the same angle so that it points outwards. Tooth
    // 2, at 90 degrees, lands at (0.13, 0.5), on the left.
    parts.push_back({ShapeKind::Box, 0.5f - 0.37f * std::sin(radians), 0.5f + 0.37f * std::cos(radians), 0.2f, 0.22f,
                     0.04f, 0.0f, angle});
  }
  return parts;
}

// Built once, at the first call, and constant from then on, so the pointers FindIcon returns into
// it stay good.
const std::vector<Icon>& Icons() {
  // The coin's face is centred at 0.53 with a radius of 0.46, over a rim centred at 0.5 with a
  // radius of 0.5. That leaves 0.07 of the rim showing below and 0.01 above, which gives the coin
  // its thickness.
  static const std::vector<Icon> icons{
      {"Circle", {{ShapeKind::Box, 0.5f, 0.5f, 1.0f, 1.0f, 0.5f}}},
      {"Ring", {{ShapeKind::Box, 0.5f, 0.5f, 1.0f, 1.0f, 0.5f, 0.12f}}},
      {"Coin",
       {{ShapeKind::Box, 0.5f, 0.5f, 1.0f, 1.0f, 0.5f, 0.0f, 0.0f, kDeepGold},
        {ShapeKind::Box, 0.5f, 0.53f, 0.92f, 0.92f, 0.46f, 0.0f, 0.0f, kGold},
        {ShapeKind::Box, 0.5f, 0.53f, 0.66f, 0.66f, 0.33f, 0.06f, 0.0f, kDeepGold},
        {ShapeKind::Star, 0.5f, 0.53f, 0.44f, 0.44f, 0.48f, 0.0f, 0.0f, kPaleGold}}},
      {"Settings", Gear()},
      {"Pause",
       {{ShapeKind::Box, 0.32f, 0.5f, 0.22f, 0.72f, 0.07f}, {ShapeKind::Box, 0.68f, 0.5f, 0.22f, 0.72f, 0.07f}}},
      {"Play", {{ShapeKind::Triangle, 0.56f, 0.5f, 0.8f, 0.7f, 0.0f, 0.0f, -90.0f}}},
      {"Star", {{ShapeKind::Star, 0.5f, 0.46f, 0.9f, 0.9f, 0.45f}}},
      {"Skull",
       {{ShapeKind::Box, 0.5f, 0.57f, 0.8f, 0.76f, 0.38f},
        {ShapeKind::Box, 0.5f, 0.22f, 0.46f, 0.3f, 0.07f},
        {ShapeKind::Box, 0.33f, 0.56f, 0.22f, 0.24f, 0.11f, 0.0f, 0.0f, kInk},
        {ShapeKind::Box, 0.67f, 0.56f, 0.22f, 0.24f, 0.11f, 0.0f, 0.0f, kInk},
        {ShapeKind::Triangle, 0.5f, 0.38f, 0.1f, 0.1f, 0.0f, 0.0f, 0.0f, kInk},
        {ShapeKind::Box, 0.42f, 0.14f, 0.035f, 0.14f, 0.0f, 0.0f, 0.0f, kInk},
        {ShapeKind::Box, 0.5f, 0.14f, 0.035f, 0.14f, 0.0f, 0.0f, 0.0f, kInk},
        {ShapeKind::Box, 0.58f, 0.14f, 0.035f, 0.14f, 0.0f, 0.0f, 0.0f, kInk}}},
      {"Sound",
       {{ShapeKind::Box, 0.2f, 0.5f, 0.18f, 0.3f, 0.04f},
        {ShapeKind::Triangle, 0.36f, 0.5f, 0.62f, 0.3f, 0.0f, 0.0f, 90.0f},
        {ShapeKind::Arc, 0.44f, 0.5f, 0.44f, 0.44f, 0.0f, 0.08f},
        {ShapeKind::Arc, 0.44f, 0.5f, 0.76f, 0.76f, 0.0f, 0.08f}}},
      {"SoundOff",
       {{ShapeKind::Box, 0.2f, 0.5f, 0.18f, 0.3f, 0.04f},
        {ShapeKind::Triangle, 0.36f, 0.5f, 0.62f, 0.3f, 0.0f, 0.0f, 90.0f}}},
      {"VibroOff",
       {{ShapeKind::Box, 0.5f, 0.5f, 0.38f, 0.66f, 0.08f, 0.08f}, {ShapeKind::Box, 0.5f, 0.27f, 0.07f, 0.07f, 0.035f}}},
      {"Vibro",
       {{ShapeKind::Box, 0.5f, 0.5f, 0.38f, 0.66f, 0.08f, 0.08f},
        {ShapeKind::Box, 0.5f, 0.27f, 0.07f, 0.07f, 0.035f},
        {ShapeKind::Box, 0.18f, 0.5f, 0.06f, 0.32f, 0.03f},
        {ShapeKind::Box, 0.82f, 0.5f, 0.06f, 0.32f, 0.03f},
        {ShapeKind::Box, 0.06f, 0.5f, 0.06f, 0.18f, 0.03f},
        {ShapeKind::Box, 0.94f, 0.5f, 0.06f, 0.18f, 0.03f}}},
      {"Close",
       {{ShapeKind::Box, 0.5f, 0.5f, 0.16f, 0.86f, 0.08f, 0.0f, 45.0f},
        {ShapeKind::Box, 0.5f, 0.5f, 0.16f, 0.86f, 0.08f, 0.0f, -45.0f}}},
      {"Check",
       {{ShapeKind::Box, 0.31f, 0.41f, 0.16f, 0.36f, 0.08f, 0.0f, 45.0f},
        {ShapeKind::Box, 0.6f, 0.5f, 0.16f, 0.66f, 0.08f, 0.0f, -42.0f}}},
  };
  return icons;
}

// Flags, named by their country's code, stretch over their rectangle: each stripe is a box in
// fractions of it.
struct Stripe {
  // The stripe's centre and full size, x across from the left and y up from the bottom.
  float x, y, width, height;
  Engine::Color color;
};

constexpr Engine::Color kBlack{0.08f, 0.08f, 0.1f, 1.0f};
constexpr Engine::Color kFlagRed{0.86f, 0.1f, 0.16f, 1.0f};
constexpr Engine::Color kFlagWhite{0.97f, 0.97f, 0.97f, 1.0f};
constexpr Engine::Color kFlagGold{1.0f, 0.8f, 0.0f, 1.0f};
constexpr Engine::Color kFlagBlue{0.0f, 0.22f, 0.6f, 1.0f};
constexpr Engine::Color kFlagGreen{0.0f, 0.55f, 0.27f, 1.0f};
constexpr Engine::Color kFlagOrange{1.0f, 0.53f, 0.24f, 1.0f};
constexpr Engine::Color kSkyBlue{0.0f, 0.36f, 0.73f, 1.0f};

// Equal bands from the top down, so colours are listed as the flag is read. Three colours give
// bands 1/3 high, centred at 5/6, 1/2 and 1/6.
std::vector<Stripe> Horizontal(std::initializer_list<Engine::Color> colours) {
  std::vector<Stripe> stripes;
  const float h = 1.0f / static_cast<float>(colours.size());
  float y = 1.0f - h * 0.5f;
  for (const Engine::Color& c : colours) {
    stripes.push_back({0.5f, y, 1.0f, h, c});
    y -= h;
  }
  return stripes;
}

// Equal bands from left to right: three colours are centred at 1/6, 1/2 and 5/6.
std::vector<Stripe> Vertical(std::initializer_list<Engine::Color> colours) {
  std::vector<Stripe> stripes;
  const float w = 1.0f / static_cast<float>(colours.size());
  float x = w * 0.5f;
  for (const Engine::Color& c : colours) {
    stripes.push_back({x, 0.5f, w, 1.0f, c});
    x += w;
  }
  return stripes;
}

struct Flag {
  std::string_view code;
  std::vector<Stripe> stripes;
};

// The entry for "jp" holds only the white field. A stripe stretches with the rectangle and has
// square corners, so the round sun is added in AppendSpriteShapes instead.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags{
      {"de", Horizontal({kBlack, kFlagRed, kFlagGold})},
      {"fr", Vertical({kFlagBlue, kFlagWhite, kFlagRed})},
      {"it", Vertical({kFlagGreen, kFlagWhite, kFlagRed})},
      {"ie", Vertical({kFlagGreen, kFlagWhite, kFlagOrange})},
      {"nl", Horizontal({kFlagRed, kFlagWhite, kFlagBlue})},
      {"at", Horizontal({kFlagRed, kFlagWhite, kFlagRed})},
      {"pl", Horizontal({kFlagWhite, kFlagRed})},
      {"ua", Horizontal({kSkyBlue, kFlagGold})},
      {"se",
       {{0.5f, 0.5f, 1.0f, 1.0f, kSkyBlue},
        {0.5f, 0.5f, 1.0f, 0.2f, kFlagGold},
        {0.37f, 0.5f, 0.12f, 1.0f, kFlagGold}}},
      {"jp", {{0.5f, 0.5f, 1.0f, 1.0f, kFlagWhite}}},
  };
  return flags;
}

// The match is exact and case-sensitive: "DE" finds nothing. The pointer is into the static table,
// so the caller must not free it.
const Flag* FindFlag(std::string_view sprite) {
  for (const Flag& flag : Flags()) {
    if (flag.code == sprite) return &flag;
  }
  return nullptr;
}

const Icon* FindIcon(std::string_view sprite) {
  for (const Icon& icon : Icons()) {
    if (icon.name == sprite) return &icon;
  }
  return nullptr;
}

// Multiplies each channel, alpha included. A white tint keeps the table's colours, a tint with
// half alpha fades the whole sprite evenly, and a dark part stays dark under any tint between 0
// and 1.
Engine::Color Tinted(Engine::Color color, Engine::Color tint) {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

// A box filling the rectangle. The radius is capped at half the shorter side, since rounder
// corners would overlap: a panel of 100 by 40 gets 20 instead of 32.
PlacedShape Stretched(const Engine::UI::Rect& rect, float radius, Engine::Color tint) {
  const Engine::UI::Vector2 half{rect.width * 0.5f, rect.height * 0.5f};
  return {ShapeKind::Box, rect.Center(), half, std::min({radius, half.x, half.y}), 0.0f, 0.0f, tint};
}

}  // namespace

// The names written out here mirror the branches of AppendSpriteShapes and must be kept in step
// with them; table entries are picked up by themselves.
bool IsKnownSprite(std::string_view sprite) {
  return sprite.empty() || sprite == "Panel" || sprite == "Pill" || sprite == "Focus Ring" ||
         FindIcon(sprite) != nullptr || FindFlag(sprite) != nullptr;
}

// Adds to `out` without clearing it, so the shapes of several images can be gathered in one list.
void AppendSpriteShapes(std::string_view sprite, const Engine::UI::Rect& rect, Engine::Color tint,
                        std::vector<PlacedShape>& out) {
  // A rectangle with no area, or a negative side, adds nothing, even for a known name.
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  if (sprite.empty()) {
    out.push_back(Stretched(rect, 0.0f, tint));
    return;
  }
  if (sprite == "Panel") {
    out.push_back(Stretched(rect, kPanelCornerRadius, tint));
    return;
  }
  if (sprite == "Pill") {
    // Half the shorter side makes the ends full half circles: 200 by 60 gets a radius of 30.
    out.push_back(Stretched(rect, std::min(rect.width, rect.height) * 0.5f, tint));
    return;
  }
  if (sprite == "Focus Ring") {
    // The dark band follows the rectangle's edge and lies wholly inside it, because an outline's
    // thickness is measured inwards.
    PlacedShape outer = Stretched(rect, kFocusRingCornerRadius, Tinted(kInk, tint));
    outer.thickness = kFocusRingBand;
    PlacedShape inner = outer;
    // Moved in by one band, the light outline begins just where the dark one ends. Its radius
    // shrinks by the same amount, from 48 to 43 on a large rectangle, so the two corners share a
    // centre and the bands stay evenly wide.
    inner.halfSize = {outer.halfSize.x - kFocusRingBand, outer.halfSize.y - kFocusRingBand};
    inner.radius = std::max(0.0f, outer.radius - kFocusRingBand);
    inner.color = tint;
    out.push_back(outer);
    out.push_back(inner);
    return;
  }
  if (const Flag* flag = FindFlag(sprite)) {
    // Width and height are scaled separately, so a flag fills its rectangle whatever the
    // proportions. In table order, the cross of "se" lands on top of its blue field.
    for (const Stripe& stripe : flag->stripes) {
      out.push_back({ShapeKind::Box,
                     {rect.x + stripe.x * rect.width, rect.y + stripe.y * rect.height},
                     {stripe.width * rect.width * 0.5f, stripe.height * rect.height * 0.5f},
                     0.0f,
                     0.0f,
                     0.0f,
                     Tinted(stripe.color, tint)});
    }
    // Japan's sun sits on the white field.
    if (sprite == "jp") {
      // Taken from the height alone, so the sun stays round when the flag is stretched: at 60 by
      // 40 its radius is 12. Half sizes equal to the corner radius make the box a circle.
      const float r = rect.height * 0.3f;
      out.push_back({ShapeKind::Box, rect.Center(), {r, r}, r, 0.0f, 0.0f, Tinted(kFlagRed, tint)});
    }
    return;
  }
  const Icon* icon = FindIcon(sprite);
  // An unknown name leaves `out` as it was.
  if (icon == nullptr) return;
  // Icons are not stretched: in a rectangle of 200 by 100 the square is 100 wide and centred, with
  // 50 left free on either side.
  const float side = std::min(rect.width, rect.height);
  const Engine::UI::Vector2 corner{rect.Center().x - side * 0.5f, rect.Center().y - side * 0.5f};
  for (const IconPart& part : icon->parts) {
    // Lengths become canvas units, with sizes halved because PlacedShape holds half sizes. "Ring"
    // at a side of 100 gets half sizes and a radius of 50 and a thickness of 12. A Star's radius
    // is a ratio and passes through unscaled.
    out.push_back({part.kind,
                   {corner.x + part.x * side, corner.y + part.y * side},
                   {part.width * side * 0.5f, part.height * side * 0.5f},
                   part.kind == ShapeKind::Star ? part.radius : part.radius * side,
                   part.thickness * side,
                   part.rotation,
                   Tinted(part.color, tint)});
  }
}

}  // namespace Gl
