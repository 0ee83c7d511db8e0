#pragma once

#include "engine/component.h"

// The settings panel. Its two switches are class-wide flags that the rest of the game reads.
class SettingsScreen : public Engine::Component {
 public:
  static bool IsActiveVibro;
  static bool IsActiveMusic;

  static void ResetClassState();
};
