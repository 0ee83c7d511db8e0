#include "presentation/settings_screen.h"

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/key_value_store.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "presentation/sound_manager.h"

bool SettingsScreen::IsActiveVibro = false;
bool SettingsScreen::IsActiveMusic = false;

namespace {

void PlayClick() {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayButtonMusic();
}

void SetSoundPlayerOn(bool on) {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->GetGameObject().SetActive(on);
}

}  // namespace

void SettingsScreen::ResetClassState() {
  IsActiveVibro = false;
  IsActiveMusic = false;
}

void SettingsScreen::Show(const Engine::Ref<Engine::UI::Image>& image, bool shown) {
  if (image) image->GetGameObject().SetActive(shown);
}

void SettingsScreen::Start() {
  InitIconSound();
  InitIconVibro();
}

void SettingsScreen::InitIconSound() {
  if (iconSound) iconSound->sprite = IsActiveMusic ? spriteOnSound : spriteOffSound;
  if (toggleSound) toggleSound->SetIsOnWithoutNotify(IsActiveMusic);
  Show(checkMaxSound, !IsActiveMusic);
}

void SettingsScreen::InitIconVibro() {
  if (iconVibro) iconVibro->sprite = IsActiveVibro ? spriteOnVibro : spriteOffVibro;
  if (toggleHaptic) toggleHaptic->SetIsOnWithoutNotify(IsActiveVibro);
  Show(checkMaxHaptic, !IsActiveVibro);
}

void SettingsScreen::OffOnSound() {
  Engine::KeyValueStore& store = GetScene().Store();
  if (toggleSound && toggleSound->isOn) {
    if (iconSound) iconSound->sprite = spriteOnSound;
    IsActiveMusic = true;
    PlayClick();  // before the sound player is back on: this flip's own click is not heard
    Show(checkMaxSound, false);
    store.SetInt(kSoundKey, 1);
    SetSoundPlayerOn(true);
  } else {
    if (iconSound) iconSound->sprite = spriteOffSound;
    IsActiveMusic = false;
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->StopMusic();
    store.SetInt(kSoundKey, 0);
    SetSoundPlayerOn(false);
    Show(checkMaxSound, true);
  }
}

void SettingsScreen::OffOnVibro() {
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

void SettingsScreen::CloseWindow() {
  GetGameObject().SetActive(false);
  PlayClick();
  Engine::Time::SetTimeScale(1.0f);
}
