#pragma once

#include <cstdint>

#include "engine/audio_output.h"
#include "engine/haptics.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "presentation/settings_screen.h"
#include "scene/game_scene.h"

// The game's scene in debug mode at a level, as the benchmarks run it: errors only in the log,
// the store in memory, haptics and sound recorded, the engine's random source seeded.
class BenchScene {
 public:
  // With `shapes`, the colours wear their symbols, as a player who chose them sees the game.
  BenchScene(int level, std::uint64_t seed, bool shapes = false)
      : quiet_(seed), scene_(Engine::SceneServices{store_, haptics_, audio_}) {
    if (shapes) store_.SetInt(SettingsScreen::kShapesKey, 1);
    BuildGameScene(scene_, AtDebugLevel(level));
  }

  Engine::Scene& Get() { return scene_; }

 private:
  // Set before the scene exists.
  struct QuietStart {
    explicit QuietStart(std::uint64_t seed) {
      Engine::Log::Configure(Engine::LogOptions{false, Engine::LogLevel::Error, std::nullopt});
      Engine::Random::InitState(seed);
    }
  };

  QuietStart quiet_;
  Engine::MemoryStore store_;
  Engine::RecordingHaptics haptics_;
  Engine::RecordingAudio audio_;
  Engine::Scene scene_;
};
