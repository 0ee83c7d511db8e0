#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/key_value_store.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"

// A set of looks for the colours of the game, for one kind of colour vision, and its name on the
// panel.
struct ColourPalette {
  std::string name;
  std::vector<Engine::Color32> looks;
};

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
  // The palettes to choose from, the first the game's own; the label shows the one chosen.
  std::vector<ColourPalette> palettes;
  Engine::Ref<Engine::UI::Label> paletteName;
  // Shows "FULL" or "REDUCED": the motion of the view and the win window.
  Engine::Ref<Engine::UI::Label> motionName;
  // Shows "ON" or "OFF": whether each colour wears its symbol.
  Engine::Ref<Engine::UI::Label> shapesName;
};

// The settings panel: the sound and vibration switches, the colour palette, the motion and the
// colours' symbols, remembered in the store, the switches' icons, the privacy page, and its close control that resumes
// the game. The two switches are class-wide flags that the rest of the game reads: the sound player starts off without
// sound, and no pulse reaches the vibration motor without vibration.
class SettingsScreen : public Engine::Component, private SettingsScreenSceneValues {
 public:
  using SceneValues = SettingsScreenSceneValues;

  static bool IsActiveVibro;
  static bool IsActiveMusic;
  // The palette the colours are shown in, an index into the panel's palettes.
  static int ChosenPalette;
  // Reduced motion: no jolt of the view at a hold's breaks, no confetti, shorter coin flights.
  static bool ReducedMotion;
  // Each colour wears its symbol on the blocks and the character, for telling colours apart
  // without seeing them.
  static bool ShowShapes;

  static inline const std::string kSoundKey = "Sound";
  static inline const std::string kVibroKey = "Vibro";
  static inline const std::string kPaletteKey = "Palette";
  static inline const std::string kMotionKey = "Motion";  // 1 full, 0 reduced
  static inline const std::string kShapesKey = "Shapes";  // 1 on, 0 off

  // Reads both stored switches into the flags, and stores a switch never saved as on. Called
  // before the scene is built, so that nothing switched off is heard or felt even at the start.
  static void LoadStoredSwitches(Engine::KeyValueStore& store);
  // Reads the stored palette, one of `count`; one never saved, or not one of them, is the first.
  static void LoadStoredPalette(Engine::KeyValueStore& store, int count);
  // Reads the stored motion; one never saved follows the system's wish (a browser's
  // prefers-reduced-motion), and is not stored, so that a later change of that wish is followed.
  static void LoadStoredMotion(Engine::KeyValueStore& store, bool reducedUnlessSet);
  // Reads whether the colours wear their symbols; off unless the player switched them on.
  static void LoadStoredShapes(Engine::KeyValueStore& store);

  explicit SettingsScreen(SceneValues values) : SceneValues(std::move(values)) {}

  void Start() override;

  void InitIconSound();
  void InitIconVibro();
  void OffOnSound();
  void OffOnVibro();
  void OpenPrivatePolice();
  // Shows the colours in the next palette, and keeps the choice.
  void NextPalette();
  // Switches between full and reduced motion, and keeps the choice.
  void FlipMotion();
  // Shows the colours' symbols, or takes them off, at once, and keeps the choice.
  void FlipShapes();
  void CloseWindow();

  static void ResetClassState();

 private:
  static void Show(const Engine::Ref<Engine::UI::Image>& image, bool shown);
  // The chosen palette's name, the motion and the symbols on their pills.
  void ShowChoices();
  // The colours of the standing tower and the character in the chosen palette and symbols.
  static void ShowColours(const ColourPalette& palette);
};
