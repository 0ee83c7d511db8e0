#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/follow_camera.h"
#include "engine/audio_output.h"
#include "engine/haptics.h"
#include "engine/key_value_store.h"
#include "engine/log_capture.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "game/game_controller.h"
#include "game/generate_manager.h"
#include "game/static_manager.h"
#include "scene/game_scene.h"
#include "ui/in_game_screen.h"
#include "ui/ui_manager.h"

// The game's real scene on a store of the test's choosing, run in frames of 1/120 s.
class GameSceneTest : public ::testing::Test {
 protected:
  static constexpr float kFrameTime = 1.0f / 120.0f;
  // The start-up builds the first tower 0.3 s after start; this many frames leave room to spare.
  static constexpr int kFramesToFirstTower = 48;

  // Builds a new scene on the fixture's memory store (any earlier scene goes first).
  void StartScene(GameSceneOptions options = {}, std::uint64_t seed = 1) { StartSceneOn(store, options, seed); }

  void StartSceneOn(Engine::KeyValueStore& sceneStore, GameSceneOptions options = {}, std::uint64_t seed = 1) {
    scene.reset();
    Engine::Random::InitState(seed);
    scene = std::make_unique<Engine::Scene>(Engine::SceneServices{sceneStore, haptics, audio});
    BuildGameScene(*scene, options);
  }

  // A scene run until its first tower stands.
  void StartAndBuildTower(GameSceneOptions options = {}, std::uint64_t seed = 1) {
    StartScene(options, seed);
    StepFrames(kFramesToFirstTower);
  }

  void StepFrames(int count) {
    for (int i = 0; i < count; ++i) scene->Frame(kFrameTime);
  }

  void EndScene() { scene.reset(); }

  static StaticManager& State() { return *StaticManager::instance; }
  static GenerateManager& Generator() { return *GenerateManager::Instance; }
  static GameController& Controller() { return *GameController::Instance; }
  static InGameScreen& Hud() { return *InGameScreen::Instance; }
  static Vantor::UI::UIManager& Screens() { return *Vantor::UI::UIManager::instance; }

  int BlockCount() const { return static_cast<int>(Generator().CurrListBlocks->size()); }

  // The first live object of that name, or null.
  Engine::GameObject* FindObject(std::string_view name) const {
    for (const auto& object : scene->Objects()) {
      if (object->IsAlive() && object->Name() == name) return object.get();
    }
    return nullptr;
  }

  template <class T>
  T* FindComponent() const {
    for (const auto& object : scene->Objects()) {
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  template <class T>
  T* FindComponentOn(std::string_view name) const {
    Engine::GameObject* object = FindObject(name);
    return object ? object->GetComponent<T>() : nullptr;
  }

  std::vector<std::string> ErrorLines() const {
    std::vector<std::string> errors;
    for (const Engine::LogLine& line : log.Lines()) {
      if (line.level == Engine::LogLevel::Error) errors.push_back(line.message);
    }
    return errors;
  }

  void TearDown() override { scene.reset(); }

  // Declared in this order so that the scene goes before what it uses.
  Engine::LogCapture log;
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  std::unique_ptr<Engine::Scene> scene;
};
