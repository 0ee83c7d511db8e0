#include "engine/application.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/log.h"

namespace Engine {

UrlOpener* Application::opener_ = nullptr;

bool Application::IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (url.substr(0, 7) == "http://") {
    rest = url.substr(7);
  } else if (url.substr(0, 8) == "https://") {
    rest = url.substr(8);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/' || rest.front() == ':') return false;
  for (const char c : url) {
    if (std::iscntrl(static_cast<unsigned char>(c)) != 0 || c == ' ') return false;
  }
  return true;
}

bool Application::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning(fmt::format("Not opened: \"{}\" is not an http or https address", url));
    return false;
  }
  if (opener_ == nullptr) {
    Log::Info("Page to open: " + url);
    return false;
  }
  if (!opener_->Open(url)) {
    Log::Warning("The browser could not open " + url);
    return false;
  }
  return true;
}

Application::OpenerInstallation::OpenerInstallation(UrlOpener& opener) : previous_(opener_) { opener_ = &opener; }

Application::OpenerInstallation::~OpenerInstallation() { opener_ = previous_; }

}  // namespace Engine
