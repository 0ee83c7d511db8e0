#include "presentation/settings_screen.h"

bool SettingsScreen::IsActiveVibro = false;
bool SettingsScreen::IsActiveMusic = false;

void SettingsScreen::ResetClassState() {
  IsActiveVibro = false;
  IsActiveMusic = false;
}
