#include "ui/user_bar.h"

namespace Vantor::UI {

std::string ShownName(const std::string& name) {
  // Letters are counted as UTF-8 characters: a byte 10xxxxxx continues the one before it.
  auto isLetterStart = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
  std::size_t letters = 0;
  for (char c : name) letters += isLetterStart(c) ? 1 : 0;
  if (letters <= kShownNameLettersAtMost) return name;
  // Room for the ellipsis's three dots, which are about as wide as one letter and a half.
  constexpr std::size_t kKept = kShownNameLettersAtMost - 2;
  std::size_t seen = 0;
  std::size_t end = 0;
  for (; end < name.size(); ++end) {
    if (isLetterStart(name[end]) && seen++ == kKept) break;
  }
  return name.substr(0, end) + "...";
}

void UserBar::SetUserBar(const Vantor::Utils::RandomUser& randomUser) {
  if (_flagSprite) _flagSprite->sprite = randomUser.FlagSprite;
  if (_username) _username->SetText(ShownName(randomUser.Username));
}

}  // namespace Vantor::UI
