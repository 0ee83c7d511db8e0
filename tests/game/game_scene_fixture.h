#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_output.h"
#include "engine/follow_camera.h"
#include "engine/front_end.h"
#include "engine/haptics.h"
#include "engine/key_value_store.h"
#include "engine/log_capture.h"
#include "engine/material.h"
#include "engine/memory_store.h"
#include "engine/mesh_renderer.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycaster.h"
#include "game/block.h"
#include "game/game_controller.h"
#include "game/generate_manager.h"
#include "game/player_controller.h"
#include "game/static_manager.h"
#include "presentation/learn.h"
#include "scene/game_scene.h"
#include "scene/sound_clips.h"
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

  // Level 0's tutorial freezes the game at the first run of the character's colour; tests of
  // other things on level 0 turn it off.
  static void SkipTutorial() {
    if (Learn* tutorial = Learn::Instance.Get()) tutorial->GetGameObject().SetActive(false);
  }

  // The clouds falling past the tower come and go; tests that count objects turn them off.
  void SkipScenery() const {
    if (Engine::GameObject* scenery = FindObject("Falling Scenery")) scenery->SetActive(false);
  }

  void StepFrames(int count) {
    for (int i = 0; i < count; ++i) scene->Frame(kFrameTime);
  }

  void EndScene() { scene.reset(); }

  // Steps frames until the condition holds after one; gives the frames stepped, or -1 when it
  // still does not hold after maxFrames.
  template <class Condition>
  int StepUntil(Condition&& condition, int maxFrames) {
    for (int i = 1; i <= maxFrames; ++i) {
      scene->Frame(kFrameTime);
      if (condition()) return i;
    }
    return -1;
  }

  // Steps until the character lands: its pause after a landing begins.
  bool StepUntilLanding(int maxFrames = 240) {
    bool wasPaused = CurrentCharacter() != nullptr && CurrentCharacter()->IsPausedAfterLanding();
    return StepUntil(
               [&] {
                 const PlayerController* character = CurrentCharacter();
                 const bool paused = character != nullptr && character->IsPausedAfterLanding();
                 const bool landed = paused && !wasPaused;
                 wasPaused = paused;
                 return landed;
               },
               maxFrames) > 0;
  }

  // Through a front end, as a window or a page plays: a press and its release at a point of the screen, each in a frame
  // of its own; whether the press went to a control.
  static bool Tap(Engine::FrontEnd& host, Engine::UI::Vector2 at) {
    host.FingerDown(0, at.x, at.y);
    host.Frame(kFrameTime);
    const bool overInterface = host.Interface()->IsPressing(0);
    host.FingerUp(0, at.x, at.y);
    host.Frame(kFrameTime);
    return overInterface;
  }
  static void Frames(Engine::FrontEnd& host, int count) {
    for (int i = 0; i < count; ++i) host.Frame(kFrameTime);
  }
  // The middle of a named control on the screen the front end was given last.
  Engine::UI::Vector2 CentreOf(const Engine::FrontEnd& host, std::string_view control) const {
    const Engine::UI::CanvasScale canvas = Engine::UI::ScaleFor(host.GetScreen().width, host.GetScreen().height);
    return canvas.CanvasToScreen(FindComponentOn<Engine::UI::RectTransform>(control)->WorldRect().Center());
  }

  // A level begun as a player begins one, through a front end on `screen`: the tower built, the
  // first level's hint off, the start tapped, the character bouncing for two seconds.
  std::unique_ptr<Engine::FrontEnd> StartPlaying(const Engine::FrontEnd::Screen& screen) {
    StartAndBuildTower();
    SkipTutorial();
    auto host = std::make_unique<Engine::FrontEnd>(*scene, [](int, int) {});
    host->SetScreen(screen);
    Tap(*host, {screen.width * 0.5f, screen.height * 0.7f});
    EXPECT_EQ(State().gameStatus, GameStatus::Ride);
    Frames(*host, 240);
    return host;
  }

  // A tower in play, the character past its first bounce and falling back to the top block.
  void StartFalling() {
    StartAndBuildTower();
    SkipTutorial();
    State().gameStatus = GameStatus::Ride;
    ASSERT_TRUE(StepUntilLanding());
    ASSERT_GT(StepUntil(
                  [] {
                    const PlayerController* character = CurrentCharacter();
                    return character->Movement() == TypeMove::Down && !character->IsPausedAfterLanding();
                  },
                  120),
              0);
  }

  // Whether every block made so far passes `shows(its material, its colour)`; else which does not,
  // and `what` of it.
  template <class Shows>
  static ::testing::AssertionResult EveryMadeBlock(Shows&& shows, const char* what) {
    int blocks = 0;
    for (const Engine::Ref<Block>& block : *Controller().CurrListBlocks) {
      if (!block) continue;
      const auto* renderer = block->GetGameObject().GetComponent<Engine::MeshRenderer>();
      if (!shows(*renderer->material, *block->CurrLayerCake())) {
        return ::testing::AssertionFailure() << "block " << block->ID << " " << what;
      }
      ++blocks;
    }
    if (blocks == 0) return ::testing::AssertionFailure() << "no block made";
    return ::testing::AssertionSuccess() << blocks << " blocks";
  }

  // Finger 0 goes down or up in the next frame's input phase.
  void PressFinger() { scene->GetInput().QueueFingerDown(0); }
  void LiftFinger() { scene->GetInput().QueueFingerUp(0); }

  // The character of the current tower, or null once it is gone.
  static PlayerController* CurrentCharacter() { return Controller().CurrPlayerController.Get(); }

  // The highest block still standing: the next one under the character.
  static Block* TopBlock() {
    for (const Engine::Ref<Block>& block : *Controller().CurrListBlocks) {
      if (block && !block->GetGameObject().IsDestroyQueued()) return block.Get();
    }
    return nullptr;
  }

  // Blocks by ID; a broken one no longer stands.
  static Block& BlockAt(int id) { return *(*Controller().CurrListBlocks)[static_cast<std::size_t>(id)]; }
  static bool Standing(int id) {
    return static_cast<bool>((*Controller().CurrListBlocks)[static_cast<std::size_t>(id)]);
  }

  static const std::shared_ptr<LayerCake>& OwnColour() { return Controller().AllLayersCakeInBlock.at(0); }
  static const std::shared_ptr<LayerCake>& OtherColour() { return Controller().AllLayersCakeInBlock.at(1); }

  // The character wears one colour; the top `ownOnTop` standing blocks wear it too and every
  // block below wears another.
  static void ArrangeColours(int ownOnTop) {
    CurrentCharacter()->SetMaterial(OwnColour());
    int index = 0;
    for (const Engine::Ref<Block>& block : *Controller().CurrListBlocks) {
      if (!block || block->GetGameObject().IsDestroyQueued()) continue;
      block->SetNewLayerCake(index < ownOnTop ? OwnColour() : OtherColour());
      ++index;
    }
  }

  // Plays of a clip of the scene's sound player, counted by clip name.
  int Plays(const Engine::AudioClipPtr& clip) const { return audio.PlayCount(clip->Name()); }
  static const SoundClips& Clips() { return GameSoundClips(); }

  // Live objects of that name.
  int CountObjects(std::string_view name) const {
    int count = 0;
    for (const auto& object : scene->Objects()) count += object->IsAlive() && object->Name() == name ? 1 : 0;
    return count;
  }

  static StaticManager& State() { return *StaticManager::instance; }
  static GenerateManager& Generator() { return *GenerateManager::Instance; }
  static GameController& Controller() { return *GameController::Instance; }
  static InGameScreen& Hud() { return *InGameScreen::Instance; }
  static Vantor::UI::UIManager& Screens() { return *Vantor::UI::UIManager::instance; }

  int BlockCount() const { return Generator().TowerBlocks(); }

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
