#pragma once

#include <utility>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

// The HUD's values set in the scene; they are private fields of the HUD.
struct InGameScreenSceneValues {
  Engine::Ref<Engine::UI::Label> currLevelLabel;
  Engine::Ref<Engine::UI::Label> nextLevelLabel;
  Engine::Ref<Engine::UI::Slider> progressBar;
  Engine::Ref<Engine::GameObject> panelSettings;
  Engine::Ref<Engine::GameObject> progerssBoostIndicator;
  Engine::Ref<Engine::UI::Image> progerssBoost;
  // The gauge's fill while it fills, and once full, while the character is charged.
  Engine::Color boostFillColour = Engine::Color::White();
  Engine::Color boostChargedColour = Engine::Color::White();
  float speedDecreasingBoost = 0.0f;
};

// The in-game HUD: level numbers, the progress bar, the boost gauge that charges the character,
// and the settings button.
class InGameScreen : public Engine::Component, private InGameScreenSceneValues {
 public:
  using SceneValues = InGameScreenSceneValues;

  explicit InGameScreen(SceneValues values) : SceneValues(std::move(values)) {}

  static Engine::Ref<InGameScreen> Instance;

  void Awake() override;
  void Update() override;

  void RestartLevel(int countBlock);
  void DestroyBlock(int countDestroyBlock);
  void Unsubscribe();
  void ResetBoost();
  // The settings panel pauses the game while it is open. The HUD's button and Esc open it with a
  // click; Pause opens it without a sound, for a game the player did not pause.
  void OpenPanelSettings();
  void Pause();
  void ClosePanelSettings();

  // The most one broken block has raised the boost gauge since the HUD was built (1 fills it).
  float LargestBoostRise() const { return largestBoostRise; }

  // Full, the gauge pulses: it swells and settles about this often (per second) by this much.
  static constexpr float kPulsesPerSecond = 2.5f;
  static constexpr float kPulseGrowth = 0.14f;

  static void ResetClassState();

 private:
  // Swells the gauge while the character is charged; otherwise it keeps its size.
  void Pulse(float deltaTime);

  int countBlockForStartBoost = 0;
  float timeBeforeDisactiveBoost = 0.0f;
  float valueProgressBoost = 0.0f;
  float largestBoostRise = 0.0f;
  float pulseTime = 0.0f;
};
