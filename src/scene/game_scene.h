#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/label.h"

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
  // What the menu's Watch control offers, one label a kept run ("BEST  LEVEL 12  87 BLOCKS"), the
  // player's best first; with none the menu shows no Watch control. A replay keeps them, so that
  // its menu is the one its player saw.
  std::vector<std::string> watchable;
  // Plays the one chosen, by its place in watchable; a replay has none.
  std::function<void(std::size_t)> watch;
};

// Debug mode at this level, as `--level` starts the game: nothing of it is saved.
GameSceneOptions AtDebugLevel(int level);

// Builds the one scene the game runs: game state, level manager, tower generator, game
// controller, camera, menu and HUD, with every value set.
void BuildGameScene(Engine::Scene& scene, const GameSceneOptions& options);

// A level watched again says so over everything, in the label this gives (none without an
// interface); it takes no touch.
Engine::UI::Label* AddWatchingBanner(Engine::Scene& scene);

// The game is closing (its window closed, a stop signal, the page hidden): a win whose window
// shows is kept as its claim would keep it, and what the store could not save yet is tried again.
void KeepProgressOnClose(Engine::Scene& scene);
