#pragma once

#include <cstdint>
#include <vector>

#include "engine/replay.h"
#include "scene/game_scene.h"

// A replay's start as every front end records it: this game's version, the seed, the scene's
// options (never the keys of the player's machine) and the stored values as the run found them.
Engine::Replay ReplayStart(std::uint64_t seed, const GameSceneOptions& options,
                           std::vector<Engine::ReplayStoredValue> firstValues);
// The scene's options a replay was recorded with.
GameSceneOptions SceneOptionsOf(const Engine::Replay& replay);
