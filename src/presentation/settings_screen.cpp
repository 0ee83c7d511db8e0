/*
 * Holds the player's settings as class-wide values, loads them from the key-value store and lets
 * the panel change them. The loaders need no panel, only a store; Start then draws whatever values
 * are current. Each handler updates the shared value, saves it and refreshes what shows it, and
 * palette or symbol changes are also passed to the tower.
 */
#include "presentation/settings_screen.h"

#include <fmt/format.h>

#include <optional>
#include <string_view>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "game/generate_manager.h"
#include "presentation/sound_manager.h"

// On until the stored switches are read: a switch never saved is on.
bool SettingsScreen::IsActiveVibro = true;
bool SettingsScreen::IsActiveMusic = true;
// Index into the panel's palettes; 0 is also the fallback for a stored value that can't be used.
int SettingsScreen::ChosenPalette = 0;
bool SettingsScreen::ReducedMotion = false;
bool SettingsScreen::ShowShapes = false;

namespace {

// A choice of two as the panel saves it, 1 or 0; none when it was never saved, and none for
// anything else, which is named in the log with what holds instead.
std::optional<bool> StoredFlag(Engine::KeyValueStore& store, const std::string& key, std::string_view otherwise) {
  // Checked first so that a setting never saved stays out of the log.
  if (!store.HasKey(key)) return std::nullopt;
  const std::optional<int> value = Engine::StoredInt(store, key);
  // An empty optional equals neither number, so a value that could not be read as an integer goes
  // on to the warning.
  if (value == 0 || value == 1) return *value == 1;
  Engine::Log::Warning(fmt::format("The stored \"{}\" is neither 0 nor 1; {}", key, otherwise));
  return std::nullopt;
}

// A switch reads as on unless it is stored off; one never saved is stored on.
bool ReadSwitch(Engine::KeyValueStore& store, const std::string& key) {
  if (!store.HasKey(key)) store.SetInt(key, 1);
  // A stored 7 is logged and read as on, but stays in the store until the switch is next flipped.
  return StoredFlag(store, key, "the setting is on").value_or(true);
}

void PlayClick() {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayButtonMusic();
}

// Found in the scene rather than through the instance: a sound player built switched off has not
// woken yet.
void SetSoundPlayerOn(Engine::Scene& scene, bool on) {
  if (SoundManager* sound = scene.FindComponent<SoundManager>()) sound->GetGameObject().SetActive(on);
}

}  // namespace

void SettingsScreen::ResetClassState() {
  IsActiveVibro = true;
  IsActiveMusic = true;
  ChosenPalette = 0;
  ReducedMotion = false;
  ShowShapes = false;
}

void SettingsScreen::LoadStoredSwitches(Engine::KeyValueStore& store) {
  IsActiveMusic = ReadSwitch(store, kSoundKey);
  IsActiveVibro = ReadSwitch(store, kVibroKey);
}

void SettingsScreen::LoadStoredPalette(Engine::KeyValueStore& store, int count) {
  ChosenPalette = 0;
  if (!store.HasKey(kPaletteKey)) return;
  const std::optional<int> value = Engine::StoredInt(store, kPaletteKey);
  // The count is the caller's: with 4 palettes, 0 to 3 are accepted, while 4 or -1 is logged and
  // leaves 0 chosen.
  if (value && *value >= 0 && *value < count) {
    ChosenPalette = *value;
  } else {
    Engine::Log::Warning(fmt::format("The stored \"{}\" is no palette; the colours are the game's own", kPaletteKey));
  }
}

void SettingsScreen::LoadStoredMotion(Engine::KeyValueStore& store, bool reducedUnlessSet) {
  const std::optional<bool> full = StoredFlag(store, kMotionKey, "the system's choice holds");
  // The key stores full motion, the opposite of the field: 1 gives false, 0 gives true, and
  // nothing usable takes the caller's default.
  ReducedMotion = full ? !*full : reducedUnlessSet;
}

void SettingsScreen::LoadStoredShapes(Engine::KeyValueStore& store) {
  ShowShapes = StoredFlag(store, kShapesKey, "the colours wear no symbols").value_or(false);
}

void SettingsScreen::Show(const Engine::Ref<Engine::UI::Image>& image, bool shown) {
  if (image) image->GetGameObject().SetActive(shown);
}

void SettingsScreen::Start() {
  InitIconSound();
  InitIconVibro();
  ShowChoices();
}

void SettingsScreen::ShowChoices() {
  // The index was checked against the loader's count, not this list, so it is checked again; out
  // of range, the label keeps its text.
  if (paletteName && ChosenPalette < static_cast<int>(palettes.size())) {
    paletteName->SetText(palettes[static_cast<std::size_t>(ChosenPalette)].name);
  }
  if (motionName) motionName->SetText(ReducedMotion ? "REDUCED" : "FULL");
  if (shapesName) shapesName->SetText(ShowShapes ? "ON" : "OFF");
}

// Symbols and colours go to the tower in one call, so a change to either resends both. Without a
// tower the choice is still kept and saved.
void SettingsScreen::ShowColours(const ColourPalette& palette) {
  if (GenerateManager* tower = GenerateManager::Instance.Get()) tower->ShowColours(palette.looks, ShowShapes);
}

void SettingsScreen::InitIconSound() {
  if (iconSound) iconSound->sprite = IsActiveMusic ? spriteOnSound : spriteOffSound;
  // Set without notifying, so that drawing the panel doesn't run the toggle's listeners as if the
  // player had flipped it.
  if (toggleSound) toggleSound->SetIsOnWithoutNotify(IsActiveMusic);
  // This mark stands for off, hence the negation.
  Show(checkMaxSound, !IsActiveMusic);
}

void SettingsScreen::InitIconVibro() {
  if (iconVibro) iconVibro->sprite = IsActiveVibro ? spriteOnVibro : spriteOffVibro;
  if (toggleHaptic) toggleHaptic->SetIsOnWithoutNotify(IsActiveVibro);
  Show(checkMaxHaptic, !IsActiveVibro);
}

// Takes the new state from the toggle, which must have flipped before this runs; a missing toggle
// counts as off.
void SettingsScreen::OffOnSound() {
  Engine::KeyValueStore& store = GetScene().Store();
  if (toggleSound && toggleSound->isOn) {
    if (iconSound) iconSound->sprite = spriteOnSound;
    IsActiveMusic = true;
    PlayClick();  // before the sound player is back on: this flip's own click is not heard
    Show(checkMaxSound, false);
    store.SetInt(kSoundKey, 1);
    SetSoundPlayerOn(GetScene(), true);
  } else {
    if (iconSound) iconSound->sprite = spriteOffSound;
    IsActiveMusic = false;
    // Stopped through the instance while the sound player's object is still active; the object is
    // switched off after the save.
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->StopMusic();
    store.SetInt(kSoundKey, 0);
    SetSoundPlayerOn(GetScene(), false);
    Show(checkMaxSound, true);
  }
}

void SettingsScreen::OffOnVibro() {
  // Clicks in both directions, unlike the sound switch, since this one leaves the sound player
  // alone.
  PlayClick();
  Engine::KeyValueStore& store = GetScene().Store();
  const bool on = toggleHaptic && toggleHaptic->isOn;
  if (iconVibro) iconVibro->sprite = on ? spriteOnVibro : spriteOffVibro;
  IsActiveVibro = on;
  store.SetInt(kVibroKey, on ? 1 : 0);
  Show(checkMaxHaptic, !on);
}

void SettingsScreen::OpenPrivatePolice() {
  PlayClick();
  Engine::Application::OpenURL(url);
}

void SettingsScreen::NextPalette() {
  if (palettes.empty()) return;
  PlayClick();
  // Wraps round: with 3 palettes, index 2 is followed by 0. The empty list was ruled out above,
  // which also keeps the modulo from dividing by zero.
  ChosenPalette = (ChosenPalette + 1) % static_cast<int>(palettes.size());
  const ColourPalette& palette = palettes[static_cast<std::size_t>(ChosenPalette)];
  GetScene().Store().SetInt(kPaletteKey, ChosenPalette);
  ShowChoices();
  ShowColours(palette);
}

void SettingsScreen::FlipMotion() {
  PlayClick();
  ReducedMotion = !ReducedMotion;
  // Saved inverted, to match what LoadStoredMotion expects: reduced is 0, full is 1.
  GetScene().Store().SetInt(kMotionKey, ReducedMotion ? 0 : 1);
  ShowChoices();
}

void SettingsScreen::FlipShapes() {
  PlayClick();
  ShowShapes = !ShowShapes;
  GetScene().Store().SetInt(kShapesKey, ShowShapes ? 1 : 0);
  ShowChoices();
  // The flip is saved and labelled even when no palette matches the index; only the redraw of the
  // tower is skipped.
  if (ChosenPalette < static_cast<int>(palettes.size())) ShowColours(palettes[static_cast<std::size_t>(ChosenPalette)]);
}

void SettingsScreen::CloseWindow() {
  GetGameObject().SetActive(false);
  PlayClick();
  // Closing sets normal speed whatever the scale was before, so a game paused behind the panel
  // runs again.
  Engine::Time::SetTimeScale(1.0f);
}
