#include "utils/random_user_so.h"

#include <set>
#include <stdexcept>
#include <string_view>

#include "engine/random.h"
#include "utils/list_extension.h"

namespace {

void RequireSome(std::size_t size, const char* what) {
  if (size == 0) throw std::out_of_range(std::string("No rival can be drawn: there are no ") + what);
}

std::size_t Index(std::size_t size) {
  return static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(size)));
}

}  // namespace

std::optional<Vantor::Utils::RandomUser> RandomUserSO::RandomUnlistedUser(
    const std::vector<Vantor::Utils::RandomUser>& listed) const {
  RequireSome(FlagsSprite.size(), "flags");
  RequireSome(Usernames.size(), "names");
  std::set<std::string_view> taken;
  for (const Vantor::Utils::RandomUser& user : listed) taken.insert(user.Username);
  std::vector<const std::string*> unlisted;
  for (const std::string& name : Usernames) {
    if (taken.insert(name).second) unlisted.push_back(&name);
  }
  if (unlisted.empty()) return std::nullopt;
  const std::size_t flag = Index(FlagsSprite.size());
  return Vantor::Utils::RandomUser{FlagsSprite[flag], *unlisted[Index(unlisted.size())]};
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
