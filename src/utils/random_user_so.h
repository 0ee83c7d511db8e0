#pragma once

#include <optional>
#include <string>
#include <vector>

#include "utils/random_user.h"

// The pool of rivals' flags and names, as a data asset stores it.
class RandomUserSO {
 public:
  // The names text: one name per line. Absent when the asset has none.
  std::optional<std::string> UsernamesAsset;
  std::vector<std::string> FlagsSprite;
  std::vector<std::string> Usernames;
  bool addSimplePlayerName = false;
  int simplePlayerNameCount = 150;

  // A random flag and a random name that none of `listed` has (a name on two lines counts once);
  // none when every name is listed. Throws std::out_of_range when either list is empty.
  std::optional<Vantor::Utils::RandomUser> RandomUnlistedUser(
      const std::vector<Vantor::Utils::RandomUser>& listed) const;
  // Rebuilds the names from the text, split at every line feed and nothing else, adds the
  // generated "Player<number>" names when asked, and shuffles both lists. Throws
  // std::invalid_argument without a text.
  void LoadUsernamesAndShuffleLists();
};
