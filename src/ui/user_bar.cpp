/*
 * Puts a rival's flag and name on the bar, skipping unset references.
 */
#include "ui/user_bar.h"

namespace Vantor::UI {

void UserBar::SetUserBar(const Vantor::Utils::RandomUser& randomUser) {
  if (_flagSprite) _flagSprite->sprite = randomUser.FlagSprite;
  if (_username) _username->SetText(randomUser.Username);
}

}  // namespace Vantor::UI
