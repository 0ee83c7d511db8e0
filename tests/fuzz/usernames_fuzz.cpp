// The rivals' names text on any bytes: the names are the text's pieces between line feeds, no
// more and no fewer, plus the generated "Player<number>" names when asked; the first byte of the
// input chooses those.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/random.h"
#include "fuzz_check.h"
#include "utils/random_user_so.h"

namespace {

// The pieces between line feeds, written plainly to check the reader against.
std::vector<std::string> Pieces(const std::string& text) {
  std::vector<std::string> pieces(1);
  for (const char c : text) {
    if (c == '\n') {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

bool IsGeneratedName(const std::string& name) {
  if (name.rfind("Player", 0) != 0) return false;
  const std::string digits = name.substr(6);
  if (digits.empty() || digits.size() > 8 || digits[0] == '0') return false;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  const long number = std::stol(digits);
  return number >= 1150 && number < 26516051;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t options = bytes[0];
  const std::string text(reinterpret_cast<const char*>(bytes) + 1, size - 1);

  RandomUserSO asset;
  asset.UsernamesAsset = text;
  asset.FlagsSprite = {"de", "fr", "it"};
  asset.Usernames = {"stale"};
  asset.addSimplePlayerName = (options & 1u) != 0;
  asset.simplePlayerNameCount = (options >> 1u) & 7u;
  Engine::Random::InitState(size);
  asset.LoadUsernamesAndShuffleLists();

  std::vector<std::string> expected = Pieces(text);
  const std::size_t generated = asset.addSimplePlayerName ? static_cast<std::size_t>(asset.simplePlayerNameCount) : 0;
  FUZZ_CHECK(asset.Usernames.size() == expected.size() + generated);

  std::vector<std::string> names = asset.Usernames;
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  // Every piece is there once for each time it is in the text; what is left is generated.
  FUZZ_CHECK(std::includes(names.begin(), names.end(), expected.begin(), expected.end()));
  std::vector<std::string> rest;
  std::set_difference(names.begin(), names.end(), expected.begin(), expected.end(), std::back_inserter(rest));
  FUZZ_CHECK(rest.size() == generated);
  for (const std::string& name : rest) FUZZ_CHECK(IsGeneratedName(name));

  std::vector<std::string> flags = asset.FlagsSprite;
  std::sort(flags.begin(), flags.end());
  FUZZ_CHECK((flags == std::vector<std::string>{"de", "fr", "it"}));

  // Rivals are drawn from what was loaded, a menu's worth of different names or as many as there are.
  constexpr std::size_t kRivals = 8;
  std::vector<Vantor::Utils::RandomUser> listed;
  while (listed.size() < kRivals) {
    const std::optional<Vantor::Utils::RandomUser> rival = asset.RandomUnlistedUser(listed);
    if (!rival) break;
    FUZZ_CHECK(std::find(asset.Usernames.begin(), asset.Usernames.end(), rival->Username) != asset.Usernames.end());
    for (const Vantor::Utils::RandomUser& earlier : listed) FUZZ_CHECK(earlier.Username != rival->Username);
    listed.push_back(*rival);
  }
  names.erase(std::unique(names.begin(), names.end()), names.end());
  FUZZ_CHECK(listed.size() == std::min(kRivals, names.size()));
  return 0;
}
