/*
 * Decides which addresses the game may open and hands the accepted ones to the installed opener.
 * OpenURL first compares the request with the shipped page's name, then asks IsWebAddress, and
 * only then looks at opener_. Both statics are set by installation objects that remember the
 * previous value and put it back when destroyed, so nested installations must end in the reverse
 * order of their creation.
 */
#include "engine/application.h"

#include <fmt/format.h>

#include <cctype>
#include <utility>

#include "engine/log.h"

namespace Engine {

UrlOpener* Application::opener_ = nullptr;
const Application::ShippedPageInstallation* Application::shippedPage_ = nullptr;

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
  // The shipped name must match exactly; it skips the web check because its address may be a file.
  const bool shipped = shippedPage_ != nullptr && url == shippedPage_->name_;
  if (!shipped && !IsWebAddress(url)) {
    Log::Warning(fmt::format("Not opened: \"{}\" is neither an http or https address nor the game's own page", url));
    return false;
  }
  const std::string& address = shipped ? shippedPage_->address_ : url;
  if (opener_ == nullptr) {
    Log::Info("Page to open: " + address);
    return false;
  }
  if (!opener_->Open(address)) {
    Log::Warning("The browser could not open " + address);
    return false;
  }
  return true;
}

Application::ShippedPageInstallation::ShippedPageInstallation(std::string name, std::string address)
    : name_(std::move(name)), address_(std::move(address)), previous_(shippedPage_) {
  shippedPage_ = this;
}

Application::ShippedPageInstallation::~ShippedPageInstallation() { shippedPage_ = previous_; }

Application::OpenerInstallation::OpenerInstallation(UrlOpener& opener) : previous_(opener_) { opener_ = &opener; }

Application::OpenerInstallation::~OpenerInstallation() { opener_ = previous_; }

}  // namespace Engine
