#pragma once

#include <utility>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/label.h"

class GameController;
class PlayerController;

enum class TypeHint { Tap, HoldIt, LetGo, None };

// The first-level tutorial: the first time the character stands over a run of its own colour it
// shows how to break blocks and freezes the game until the next touch. Off on any other level.
class Learn : public Engine::Component {
 public:
  Engine::Ref<GameController> gameController;
  Engine::Ref<PlayerController> playerController;

  static Engine::Ref<Learn> Instance;
  static inline const char* const kHintText =
      "Break blocks of your own colour:\ntap for one, hold for many.\nAny other colour ends the level!";

  // The hint's label, and the panel it sits on with the hand (shown and hidden with it).
  explicit Learn(Engine::Ref<Engine::UI::Label> hint, Engine::Ref<Engine::GameObject> panel = {})
      : textInfo(std::move(hint)), hintPanel(std::move(panel)) {}

  void Start() override;
  void Update() override;

  TypeHint Step() const { return typeHint; }
  bool HintActive() const { return IsActiveHint; }

  static void ResetClassState();

 private:
  // The run under the character is of the character's colour.
  bool OverOwnColour() const;
  void VerifyHint();
  void ActiveGame();
  // Ends the hint as its dismissing touch would: hidden, never to show again, the game running.
  void Dismiss();
  Engine::Routine StopTimeGameAndOpenHint(float timeDelay);
  void ShowHint(bool shown);

  TypeHint typeHint = TypeHint::Tap;
  bool IsActiveHint = false;
  Engine::Ref<Engine::UI::Label> textInfo;
  Engine::Ref<Engine::GameObject> hintPanel;
};
