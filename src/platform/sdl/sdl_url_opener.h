#pragma once

#include <string>

#include "engine/application.h"

namespace Sdl {

// Web pages go to the system's browser through SDL, with no shell in between.
class UrlOpener final : public Engine::UrlOpener {
 public:
  bool Open(const std::string& url) override;
};

}  // namespace Sdl
