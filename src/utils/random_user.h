#pragma once

#include <string>

namespace Vantor::Utils {

// A made-up rival: a flag (a sprite, by name) and a name.
struct RandomUser {
  std::string FlagSprite;
  std::string Username;
};

}  // namespace Vantor::Utils
