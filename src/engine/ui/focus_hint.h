#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace Engine::UI {

// How the keys' focus treats the control it sits on. A screen's focus starts on a control that
// says so once it can be hit (a window's main button). A control covering the whole screen (a tap
// anywhere) is only focused when it names the element its ring goes around, where the keys then
// press it.
class FocusHint : public Component {
 public:
  bool startsHere = false;
  Ref<GameObject> ringAround;
};

}  // namespace Engine::UI
