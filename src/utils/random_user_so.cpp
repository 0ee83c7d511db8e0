#include "utils/random_user_so.h"

#include <stdexcept>

#include "engine/random.h"
#include "utils/list_extension.h"

namespace {

int Index(std::size_t size, const char* what) {
  if (size == 0) throw std::out_of_range(std::string("No rival can be drawn: there are no ") + what);
  return Engine::Random::Range(0, static_cast<int>(size));
}

}  // namespace

Vantor::Utils::RandomUser RandomUserSO::RandomUser() const {
  const int flag = Index(FlagsSprite.size(), "flags");
  const int name = Index(Usernames.size(), "names");
  return {FlagsSprite[static_cast<std::size_t>(flag)], Usernames[static_cast<std::size_t>(name)]};
}

void RandomUserSO::LoadUsernamesAndShuffleLists() {
  if (!UsernamesAsset) throw std::invalid_argument("The rivals' names have no text to load");
  Usernames.clear();
  const std::string& text = *UsernamesAsset;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    Usernames.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (addSimplePlayerName) {
    for (int i = 0; i < simplePlayerNameCount; ++i) {
      Usernames.push_back("Player" + std::to_string(Engine::Random::Range(1150, 26516051)));
    }
  }
  Vantor::Utils::ListExtension::Shuffle(Usernames);
  Vantor::Utils::ListExtension::Shuffle(FlagsSprite);
}
