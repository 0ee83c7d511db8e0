/*
 * Clears the static state of each class named below, one call after another, so that nothing left
 * by an earlier scene in the same process reaches the next.
 */
#include "scene/class_wide_state.h"

#include "analytics/dont_destroy_on_load.h"
#include "analytics/level_length_timer.h"
#include "analytics/statlane_manager.h"
#include "analytics/vant_facebook_analytics.h"
#include "game/game_controller.h"
#include "game/generate_manager.h"
#include "game/player_controller.h"
#include "game/static_manager.h"
#include "presentation/learn.h"
#include "presentation/settings_screen.h"
#include "presentation/sound_manager.h"
#include "ui/in_game_screen.h"
#include "ui/ui_manager.h"
#include "utils/random_user_generator.h"

void ResetClassWideState() {
  StaticManager::ResetClassState();
  GenerateManager::ResetClassState();
  GameController::ResetClassState();
  PlayerController::ResetClassState();
  InGameScreen::ResetClassState();
  Vantor::UI::UIManager::ResetClassState();
  Learn::ResetClassState();
  // BuildGameScene loads the stored settings after this call; the other way round, the reset would
  // wipe what was just loaded.
  SettingsScreen::ResetClassState();
  // Instance becomes null here and stays so until a SoundManager wakes.
  SoundManager::ResetClassState();
  Vantor::Utils::RandomUserGenerator::ResetClassState();
  Vantor::Scripts::Statlane::StatlaneManager::ResetClassState();
  Vantor::Scripts::Statlane::LevelLengthTimer::ResetClassState();
  Vantor::Scripts::Statlane::DontDestroyOnLoad::ResetClassState();
  Vantor::Scripts::Statlane::VantFacebookAnalytics::ResetClassState();
}
