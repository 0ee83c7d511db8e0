/*
 * Draws rivals from a pool of flags and a pool of names, and builds the name pool from text.
 * RandomUnlistedUser first makes sure that both pools have entries and that some name is free,
 * then draws until it meets a free one. LoadUsernamesAndShuffleLists replaces the names and
 * shuffles both pools with ListExtension's own generator, while the draws use Engine::Random.
 */
#include "utils/random_user_so.h"

#include <algorithm>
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
  // Views into the names held by `listed`, which stays unchanged while this set is in use.
  std::set<std::string_view> taken;
  for (const Vantor::Utils::RandomUser& user : listed) taken.insert(user.Username);
  const auto unlisted = [&taken](const std::string& name) { return !taken.contains(name); };
  // The drawing loop below ends only if a free name exists, so this case has to leave first.
  if (std::none_of(Usernames.begin(), Usernames.end(), unlisted)) return std::nullopt;
  const std::string& flag = FlagsSprite[Index(FlagsSprite.size())];
  // Drawn from all the names, and again while the name is listed: a seed whose draws were all
  // different names keeps its rivals.
  while (true) {
    const std::string& name = Usernames[Index(Usernames.size())];
    if (unlisted(name)) return Vantor::Utils::RandomUser{flag, name};
  }
}

void RandomUserSO::LoadUsernamesAndShuffleLists() {
  if (!UsernamesAsset) throw std::invalid_argument("The rivals' names have no text to load");
  Usernames.clear();
  const std::string& text = *UsernamesAsset;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    // For "A\nB" the first pass takes "A" and moves `start` to 2; the second finds no line feed,
    // takes "B" and ends the loop.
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
