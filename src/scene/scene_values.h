#pragma once

#include <array>

#include "engine/math_types.h"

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

inline constexpr Engine::Color32 kFinishPlatformColour{245, 245, 250, 255};
inline constexpr Engine::Color32 kChargeColour{255, 80, 40, 255};

// Number of upgrade tracks on the menu.
inline constexpr int kUpgradeTracks = 3;

// How fast the boost gauge drains when the character is not charged (fill per second).
inline constexpr float kBoostDrainPerSecond = 0.12f;

}  // namespace SceneValues
