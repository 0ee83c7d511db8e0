/*
 * Assembles the whole scene in code and, at the end of play, saves what is still open. Class-wide
 * state is reset first, then the stored settings are read into it, and only then are objects made,
 * since the colours and the sound player depend on those settings. Objects are made in the order
 * they need one another: the level manager goes to the game state and the interface, the camera to
 * the scenery and the tower generator, and the controller to the interface.
 */
#include "scene/game_scene.h"

#include "analytics/dont_destroy_on_load.h"
#include "analytics/level_length_timer.h"
#include "analytics/statlane_manager.h"
#include "analytics/vant_apps_flyer.h"
#include "analytics/vant_facebook_analytics.h"
#include "analytics/vant_game_analytics.h"
#include "engine/camera.h"
#include "engine/follow_camera.h"
#include "engine/ui/ui_raycaster.h"
#include "game/coin_placer.h"
#include "game/game_controller.h"
#include "game/generate_manager.h"
#include "game/level_manager.h"
#include "game/level_settings.h"
#include "game/static_manager.h"
#include "presentation/camera_constant_width.h"
#include "presentation/learn.h"
#include "presentation/settings_screen.h"
#include "scene/class_wide_state.h"
#include "scene/interface_layout.h"
#include "scene/palette.h"
#include "scene/scene_values.h"
#include "scene/scenery.h"
#include "scene/sound_player.h"
#include "scene/starting_record.h"
#include "scene/tower_templates.h"
#include "ui/win_screen.h"

// Every other option keeps its default: AtDebugLevel(7) gives level 7 with no rivals, no Watch
// control, and full motion unless the store says otherwise.
GameSceneOptions AtDebugLevel(int level) {
  GameSceneOptions options;
  options.debugMode = true;
  options.debugLevel = level;
  return options;
}

void BuildGameScene(Engine::Scene& scene, const GameSceneOptions& options) {
  ResetClassWideState();
  // The stored switches before anything is built: nothing the player switched off is heard or
  // felt, not even at the start.
  SettingsScreen::LoadStoredSwitches(scene.Store());
  // The count is the limit for the stored index: with three palettes, 0 to 2 are accepted and a
  // stored 3 falls back to 0. MakePalette below relies on this.
  SettingsScreen::LoadStoredPalette(scene.Store(), static_cast<int>(SceneValues::kPalettes.size()));
  // The option counts only while the store holds no choice of the player's own.
  SettingsScreen::LoadStoredMotion(scene.Store(), options.reducedMotionUnlessSet);
  SettingsScreen::LoadStoredShapes(scene.Store());
  // Lives until the function returns, so everything below is built under it. The steps rely on no
  // component waking before its values are set, as many are filled in after AddComponent.
  Engine::Scene::Construction construction(scene);
  // kGravity is a positive strength; the minus sign turns it downwards.
  scene.Physics().SetGravity({0.0f, -SceneValues::kGravity, 0.0f});

  // Analytics first: its counters must be loaded before any level starts.
  Engine::GameObject* analytics = scene.CreateGameObject("Analytics");
  analytics->AddComponent<Vantor::Scripts::Statlane::DontDestroyOnLoad>();
  analytics->AddComponent<Vantor::Scripts::Statlane::StatlaneManager>();
  analytics->AddComponent<Vantor::Scripts::Statlane::LevelLengthTimer>();
  analytics->AddComponent<Vantor::Scripts::Statlane::VantFacebookAnalytics>();
  analytics->AddComponent<Vantor::Scripts::Statlane::VantGameAnalytics>();
  Vantor::Scripts::Statlane::VantAppsFlyer::SceneValues appsFlyer;
  appsFlyer.devKey = options.appsFlyerDevKey;
  analytics->AddComponent<Vantor::Scripts::Statlane::VantAppsFlyer>(std::move(appsFlyer));

  Engine::GameObject* levelObject = scene.CreateGameObject("Level Manager");
  auto* levelManager = levelObject->AddComponent<Vantor::Level::LevelManager>();

  // The game state first, so the saved level number is loaded before anything shows it.
  auto* state = scene.CreateGameObject("Game State")->AddComponent<StaticManager>();
  state->playerData = StartingPlayerRecord();
  state->levelManager = levelManager;
  state->debugMode = options.debugMode;
  state->debugLevel = options.debugLevel;

  Engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject->AddComponent<Engine::Camera>();
  // Kept for the tower generator, which receives it below together with the character's template.
  auto* followCamera = cameraObject->AddComponent<Engine::FollowCamera>();
  // The picture keeps its designed width on any window shape, also while the window is resized.
  cameraObject->AddComponent<Vantor::Utils::CameraConstantWidth>()->useUpdate = true;
  cameraObject->AddComponent<Vantor::Utils::FixMobileDepth>();
  // The skyline and the falling scenery are both given the camera's transform, so the camera
  // object has to exist by now.
  BuildSkyline(scene, cameraObject->GetTransform());
  BuildFallingScenery(scene, cameraObject->GetTransform());

  auto* controller = scene.CreateGameObject("Game Controller")->AddComponent<GameController>();

  Engine::GameObject* tower = scene.CreateGameObject("Tower");
  // The same palette goes into the block template and into the generator's list of colours, so the
  // two agree. It is made after the palette and the symbols are loaded; earlier it would show the
  // defaults.
  const Palette palette = MakePalette(SettingsScreen::ChosenPalette, SettingsScreen::ShowShapes);
  GenerateManager::SceneValues generatorValues;
  generatorValues.prefabBlock = MakeBlockTemplate(palette);
  generatorValues.StartPosition = SceneValues::kTowerTop;
  generatorValues.allLayersCakeInBlock = palette.colours;
  generatorValues.prefabFinishPlatform = MakeFinishPlatformTemplate();
  generatorValues.parentBlocks = &tower->GetTransform();
  generatorValues.prefabPlayerController = MakeCharacterTemplate();
  generatorValues.followCamera = followCamera;
  scene.CreateGameObject("Tower Generator")->AddComponent<GenerateManager>(std::move(generatorValues));
  Vantor::Level::CoinPlacer::SceneValues coins;
  coins.coinTemplate = MakeCoinTemplate();
  scene.CreateGameObject("Coins")->AddComponent<Vantor::Level::CoinPlacer>(std::move(coins));

  auto* markers = scene.CreateGameObject("Level Settings")->AddComponent<Vantor::Level::LevelSettings>();
  // Both markers are children of the settings object and get no position here.
  markers->startLevelPoint = &scene.CreateGameObject("Level Start", &markers->GetTransform())->GetTransform();
  markers->endLevelPoint = &scene.CreateGameObject("Level End", &markers->GetTransform())->GetTransform();

  // Built switched off when sound is off: none of it wakes, so its music never starts.
  BuildSoundPlayer(scene)->GetGameObject().SetActive(SettingsScreen::IsActiveMusic);

  Engine::GameObject* canvas = scene.CreateGameObject("Canvas");
  canvas->AddComponent<Engine::UI::UIRaycaster>();
  // Comes last because it takes the finished level manager and controller.
  BuildInterface(scene, *canvas, levelManager, controller, options);
}

void KeepProgressOnClose(Engine::Scene& scene) {
  // Does nothing when the scene has no win screen. The win is kept before the retry, so that if
  // its own write fails, it gets a second attempt along with the older ones.
  if (auto* win = scene.FindComponent<Vantor::UI::WinScreen>()) win->KeepUnclaimedWin();
  scene.Store().RetryUnsavedWrites();
}
