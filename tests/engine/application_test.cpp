// Opening web pages: only http and https addresses and the game's own page reach the browser.

#include "engine/application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log_capture.h"

namespace {

// Stands in for the browser: it notes each address handed to it and answers as `works` says. The
// address is noted even when the answer is a failure, so a test can tell a failed attempt from
// none.
class RecordingOpener final : public Engine::UrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return works;
  }
  std::vector<std::string> opened;
  bool works = true;
};

TEST(Application, OnlyWebAddressesAreHandedToTheBrowser) {
  struct Case {
    const char* url;
    bool web;
  };
  const Case cases[] = {{"https://huedrop.example/privacy", true},
                        {"http://example.org", true},
                        {"https://example.org:8443/a?b=c#d", true},
                        {"ftp://example.org", false},
                        {"file:///etc/passwd", false},
                        {"javascript:alert(1)", false},
                        {"https://", false},
                        {"https:///path", false},
                        {"https://host/with space", false},
                        {"https://host/\nsecond", false},
                        {"HTTPS://example.org", false},
                        {"", false},
                        {"; rm -rf ~", false}};
  RecordingOpener opener;
  // Declared after the opener, so it is destroyed first and no installation is left pointing to an
  // opener that is gone.
  const Engine::Application::OpenerInstallation installed(opener);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Engine::LogCapture log;
    opener.opened.clear();
    EXPECT_EQ(Engine::Application::IsWebAddress(c.url), c.web);
    EXPECT_EQ(Engine::Application::OpenURL(c.url), c.web);
    EXPECT_EQ(opener.opened.size(), c.web ? 1u : 0u);
    // A refusal gives exactly one warning and a web address none; the log is captured anew for
    // each case, so the counts do not add up.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.web ? 0 : 1);
  }
}

TEST(Application, TheShippedPageIsOpenedAtItsAddressAndNothingElseOfItsKind) {
  struct Case {
    const char* url;
    const char* opened;  // null when refused
  };
  // The page is asked for by its exact name and opened at its installed address. That same file
  // address passed in directly is refused, as is the name with a fragment, a path before it or
  // other capitals.
  const Case cases[] = {{"privacy.html", "file:///usr/share/huedrop/privacy.html"},
                        {"https://example.org", "https://example.org"},
                        {"file:///usr/share/huedrop/privacy.html", nullptr},
                        {"privacy.html#more", nullptr},
                        {"../privacy.html", nullptr},
                        {"other.html", nullptr},
                        {"PRIVACY.HTML", nullptr}};
  RecordingOpener opener;
  const Engine::Application::OpenerInstallation installed(opener);
  const Engine::Application::ShippedPageInstallation page("privacy.html", "file:///usr/share/huedrop/privacy.html");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Engine::LogCapture log;
    opener.opened.clear();
    EXPECT_EQ(Engine::Application::OpenURL(c.url), c.opened != nullptr);
    // Compares the whole list, so a refused address must leave it empty and an accepted one must
    // be handed over once.
    EXPECT_EQ(opener.opened, c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.opened ? 0 : 1);
  }
}

TEST(Application, WithoutAShippedPageItsNameIsRefusedAndHeadlessTheAddressIsLogged) {
  {
    // The block ends this capture before the page is installed, so the second half starts with a
    // log of its own.
    Engine::LogCapture log;
    EXPECT_FALSE(Engine::Application::OpenURL("privacy.html"));
    EXPECT_TRUE(
        log.Contains("Not opened: \"privacy.html\" is neither an http or https address nor the game's own page"));
  }
  const Engine::Application::ShippedPageInstallation page("privacy.html", "file:///opt/huedrop/privacy.html");
  Engine::LogCapture log;
  // The name is now known and turned into its address, but with no opener installed nothing is
  // opened: the address is logged and the answer is still false.
  EXPECT_FALSE(Engine::Application::OpenURL("privacy.html"));
  EXPECT_TRUE(log.Contains("Page to open: file:///opt/huedrop/privacy.html"));
}

TEST(Application, ABrowserThatFailsIsReportedAndNoOpenerOnlyLogs) {
  RecordingOpener opener;
  opener.works = false;
  {
    // Installed for this block only. Once it ends the call below finds no opener, though the
    // object itself lives on.
    const Engine::Application::OpenerInstallation installed(opener);
    Engine::LogCapture log;
    EXPECT_FALSE(Engine::Application::OpenURL("https://example.org"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
  }
  Engine::LogCapture log;
  EXPECT_FALSE(Engine::Application::OpenURL("https://example.org"));
  EXPECT_TRUE(log.Contains("Page to open: https://example.org"));
  // The one address is from the failed attempt in the block; the later call must not have reached
  // the opener.
  EXPECT_EQ(opener.opened.size(), 1u);
}

}  // namespace
