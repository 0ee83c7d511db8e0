#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Opens web pages in the system's browser; the front end provides one.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True when the page was handed to the browser.
  virtual bool Open(const std::string& url) = 0;
};

// What the game asks of the application around it.
class Application {
 public:
  // Only an http or https address with a host is opened, never through a shell; anything else is
  // refused with a log line. Without an opener (headless) the address is only logged.
  static bool OpenURL(const std::string& url);
  // True for "http://host…" and "https://host…" without spaces or control characters.
  static bool IsWebAddress(std::string_view url);

  // Installs the front end's opener for its lifetime.
  class OpenerInstallation {
   public:
    explicit OpenerInstallation(UrlOpener& opener);
    ~OpenerInstallation();
    OpenerInstallation(const OpenerInstallation&) = delete;
    OpenerInstallation& operator=(const OpenerInstallation&) = delete;

   private:
    UrlOpener* previous_;
  };

 private:
  static UrlOpener* opener_;
};

}  // namespace Engine
