#pragma once

#include <string>
#include <utility>

#include "engine/component.h"
#include "engine/key_value_store.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"

struct SettingsScreenSceneValues {
  Engine::Ref<Engine::UI::Image> iconSound;
  Engine::Ref<Engine::UI::Image> iconVibro;
  // Sprites by name.
  std::string spriteOnSound;
  std::string spriteOffSound;
  std::string spriteOnVibro;
  std::string spriteOffVibro;
  Engine::Ref<Engine::UI::Image> checkMaxSound;
  Engine::Ref<Engine::UI::Image> checkMaxHaptic;
  Engine::Ref<Engine::UI::Toggle> toggleHaptic;
  Engine::Ref<Engine::UI::Toggle> toggleSound;
  std::string url;
};

// The settings panel: the sound and vibration switches, remembered in the store, their icons, the
// privacy page, and its close control that resumes the game. The two switches are class-wide
// flags that the rest of the game reads: the sound player starts off without sound, and no pulse
// reaches the vibration motor without vibration.
class SettingsScreen : public Engine::Component, private SettingsScreenSceneValues {
 public:
  using SceneValues = SettingsScreenSceneValues;

  static bool IsActiveVibro;
  static bool IsActiveMusic;

  static inline const std::string kSoundKey = "Sound";
  static inline const std::string kVibroKey = "Vibro";

  // Reads both stored switches into the flags, and stores a switch never saved as on. Called
  // before the scene is built, so that nothing switched off is heard or felt even at the start.
  static void LoadStoredSwitches(Engine::KeyValueStore& store);

  explicit SettingsScreen(SceneValues values) : SceneValues(std::move(values)) {}

  void Start() override;

  void InitIconSound();
  void InitIconVibro();
  void OffOnSound();
  void OffOnVibro();
  void OpenPrivatePolice();
  void CloseWindow();

  static void ResetClassState();

 private:
  static void Show(const Engine::Ref<Engine::UI::Image>& image, bool shown);
};
