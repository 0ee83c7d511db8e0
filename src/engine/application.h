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
  // Only an http or https address with a host, or the name of the page shipped with the game
  // (ShippedPageInstallation), is opened, never through a shell; anything else is refused with a
  // log line. Without an opener (headless) the address is only logged.
  static bool OpenURL(const std::string& url);
  // True for "http://host…" and "https://host…" without spaces or control characters.
  static bool IsWebAddress(std::string_view url);

  // Names the page shipped with the game's data for its lifetime: the game asks for it by `name`,
  // its file name in the data, and the front end opens it at `address`, a file:// URL of the
  // installed file on the desktop, the name itself (beside the game's own page) in the browser.
  class ShippedPageInstallation {
   public:
    ShippedPageInstallation(std::string name, std::string address);
    ~ShippedPageInstallation();
    ShippedPageInstallation(const ShippedPageInstallation&) = delete;
    ShippedPageInstallation& operator=(const ShippedPageInstallation&) = delete;

   private:
    friend class Application;
    std::string name_;
    std::string address_;
    const ShippedPageInstallation* previous_;
  };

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
  static const ShippedPageInstallation* shippedPage_;
};

}  // namespace Engine
