#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace Vantor::UI {

// A small note on screen while the game's progress cannot be saved; it goes once a save goes
// through. The store says which; the note only shows it.
class SaveNotice : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> notice;

  void Update() override;
};

}  // namespace Vantor::UI
