#pragma once

#include <array>

#include "engine/math_types.h"
#include "game/upgrades.h"

// The tuning values of the scene, in one place.
namespace SceneValues {

// World position of the top block.
inline constexpr Engine::Vector3 kTowerTop{0.0f, 0.0f, 0.0f};

// The block colours, vivid and far apart so that a glance tells them apart.
struct BlockColour {
  const char* name;
  Engine::Color32 color;
};
inline constexpr std::array<BlockColour, 6> kBlockColours{{
    {"Raspberry", {255, 59, 107, 255}},
    {"Tangerine", {255, 150, 28, 255}},
    {"Lemon", {255, 214, 10, 255}},
    {"Mint", {38, 204, 140, 255}},
    {"Azure", {58, 134, 255, 255}},
    {"Violet", {142, 68, 236, 255}},
}};

// The looks the six colours can have, for each kind of colour vision, the game's own first: each
// palette keeps its colours at least 20 apart (CIEDE2000) both for the vision it is made for
// (simulated at full strength) and for normal vision. The rules go by colour, not by look.
struct Palette {
  const char* name;
  std::array<Engine::Color32, 6> looks;
};
inline constexpr std::array<Engine::Color32, 6> kOwnLooks{kBlockColours[0].color, kBlockColours[1].color,
                                                          kBlockColours[2].color, kBlockColours[3].color,
                                                          kBlockColours[4].color, kBlockColours[5].color};
inline constexpr std::array<Palette, 4> kPalettes{{
    {"NORMAL", kOwnLooks},
    {"RED-WEAK",
     {{{255, 59, 107, 255},
       {224, 120, 3, 255},
       {255, 214, 10, 255},
       {50, 196, 159, 255},
       {110, 171, 254, 255},
       {141, 65, 221, 255}}}},
    {"GREEN-WEAK",
     {{{204, 33, 113, 255},
       {196, 113, 8, 255},
       {255, 215, 1, 255},
       {66, 221, 161, 255},
       {114, 192, 255, 255},
       {141, 67, 233, 255}}}},
    {"BLUE-WEAK",
     {{{255, 59, 107, 255},
       {255, 184, 53, 255},
       {217, 232, 60, 255},
       {74, 235, 166, 255},
       {48, 129, 255, 255},
       {141, 68, 236, 255}}}},
}};

inline constexpr Engine::Color32 kFinishPlatformColour{245, 245, 250, 255};
inline constexpr Engine::Color32 kCoinColour{255, 196, 30, 255};
// A charge glows in the palette's hot pink, Raspberry, as its boost gauge does.
inline constexpr Engine::Color32 kChargeColour = kBlockColours[0].color;
inline constexpr Engine::Color32 kDeathBurstColour{40, 40, 48, 255};

// The privacy-policy page the settings panel opens: the game's own, data/privacy.html, named as
// the front end opens it (relative to the game's data on the desktop, to its page in the browser).
inline constexpr const char* kPrivacyPolicyUrl = "privacy.html";

// The rivals' flags, by country code, and how many rivals the menu shows.
inline constexpr std::array<const char*, 10> kFlagCodes{"de", "fr", "it", "ie", "nl", "at", "pl", "ua", "se", "jp"};
inline constexpr int kRivalsOnMenu = 4;

// Number of upgrade tracks on the menu: one card for each track the game knows.
inline constexpr int kUpgradeTracks = kUpgradeTrackCount;

// How fast the boost gauge drains when the character is not charged (fill per second): a full
// gauge empties in about 8 s, so a player who keeps breaking blocks reaches a charge.
inline constexpr float kBoostDrainPerSecond = 0.12f;

// Physics and the feel of the bounce.
// A strong pull keeps the bounce snappy: a rise of under 0.3 s, a fall as quick.
inline constexpr float kGravity = 25.0f;
// Launch speed of a bounce: peaks near 6.9² / (2 · 25) ≈ 0.95 units, about 2.7 block steps.
inline constexpr float kBeginSpeed = 6.9f;
// The rise ends once within 0.8 of this target, 0.8 above the landing, well below the peak, so
// every bounce ends its rise and the next landing recolours the tower.
inline constexpr float kDistanceJump = 1.6f;
// Held descent: about 11 blocks a second, quick but leaving time to let go before a new colour.
inline constexpr float kDescentSpeed = 4.0f;
// The character answers the very first touch.
inline constexpr bool kInputArmedAtStart = true;
// The tower's pieces beside its blocks (game/block_size.h): the finish platform is a wider
// block.
inline constexpr float kFinishPlatformWidth = 2.6f;
inline constexpr float kCharacterRadius = 0.3f;
// A break's chips fade out inside the character's body and whole again twice its radius from its
// middle, so that it shows through its own colour's chips.
inline constexpr float kChipsClearRadius = 2.0f * kCharacterRadius;
// The glow about a charged character, far wider than its body, and how far behind its middle.
inline constexpr float kChargeGlowRadius = 0.62f;
inline constexpr float kChargeGlowBehind = 0.45f;
// Coins on the tower's face: each is worth this much; its pick-up reaches about a block. A coin
// is a flat disc facing the camera, this thick either side of its middle.
inline constexpr int kCoinValue = 10;
inline constexpr float kCoinRadius = 0.2f;
inline constexpr float kCoinHalfThickness = 0.05f;
// The block-break burst clears the screen after this long.
inline constexpr float kBreakBurstSeconds = 1.2f;

}  // namespace SceneValues
