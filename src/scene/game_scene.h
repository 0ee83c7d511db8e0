#pragma once

#include <optional>
#include <string>

#include "engine/scene.h"

struct GameSceneOptions {
  // Debug mode: the level number comes from debugLevel rather than the store.
  bool debugMode = false;
  int debugLevel = 0;
  // The AppsFlyer developer key, from the player's settings.
  std::string appsFlyerDevKey;
  // The rivals' names, one a line; without them the menu shows no rivals.
  std::optional<std::string> usernamesText;
  // Reduced motion until the player chooses: the system asks for it (a browser's
  // prefers-reduced-motion).
  bool reducedMotionUnlessSet = false;
};

// Builds the one scene the game runs: game state, level manager, tower generator, game
// controller, camera, menu and HUD, with every value set.
void BuildGameScene(Engine::Scene& scene, const GameSceneOptions& options);

// The game is closing (its window closed, a stop signal, the page hidden): a win whose window
// shows is kept as its claim would keep it, and what the store could not save yet is tried again.
void KeepProgressOnClose(Engine::Scene& scene);
