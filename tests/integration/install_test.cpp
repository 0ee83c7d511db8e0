// The game as a player gets it: installed under a prefix by `cmake --install`, and packaged by
// cpack as a .deb that dpkg-deb unpacks; each copy is run headless from where it landed, far
// from the source tree, and must find the files shipped with it there.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "integration/process_runner.h"
#include "support/temp_directory.h"

namespace {

const std::filesystem::path kBuild = HUEDROP_BUILD_DIR;
const std::filesystem::path kSourceData = HUEDROP_SOURCE_DATA_DIR;
constexpr const char* kNamesWarning = "The rivals' names cannot be read";

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<int> IconSizes() {
  std::istringstream words(HUEDROP_ICON_SIZES);
  return {std::istream_iterator<int>(words), std::istream_iterator<int>()};
}

// Runs a program that must succeed.
ProcessResult RunTool(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  const ProcessResult result = RunProcess(program, arguments);
  EXPECT_EQ(result.exitCode, 0) << program << '\n' << result.output;
  return result;
}

void Install(const std::filesystem::path& prefix) {
  RunTool(HUEDROP_CMAKE, {"--install", kBuild.string(), "--prefix", prefix.string()});
}

// A short headless run of the program with a data directory of its own; its output.
std::string PlayFrames(const std::filesystem::path& program) {
  TempDirectory data;
  return RunTool(program, {"--headless", "--frames", "10", "--data-dir", data.Path().string()}).output;
}

TEST(Install, PutsTheProgramItsDataItsDesktopEntryAndItsIconsInPlace) {
  TempDirectory prefix;
  Install(prefix.Path());

  const std::filesystem::path program = prefix.Path() / "bin" / "huedrop";
  ASSERT_TRUE(std::filesystem::is_regular_file(program));
  EXPECT_NE(std::filesystem::status(program).permissions() & std::filesystem::perms::others_exec,
            std::filesystem::perms::none);

  // Every data file of the source tree but the desktop entry and the icons, as it is there.
  const std::filesystem::path shared = prefix.Path() / "share" / "huedrop";
  ASSERT_TRUE(std::filesystem::is_regular_file(shared / "usernames.txt"));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kSourceData)) {
    const std::filesystem::path relative = std::filesystem::relative(entry.path(), kSourceData);
    const bool desktopFile = relative == "huedrop.desktop" || *relative.begin() == "icons";
    SCOPED_TRACE(relative.string());
    EXPECT_NE(std::filesystem::exists(shared / relative), desktopFile);
    if (!desktopFile && entry.is_regular_file()) {
      EXPECT_EQ(Contents(shared / relative), Contents(entry.path()));
    }
  }

  const std::filesystem::path desktopEntry = prefix.Path() / "share" / "applications" / "huedrop.desktop";
  ASSERT_TRUE(std::filesystem::is_regular_file(desktopEntry));
  EXPECT_EQ(RunTool(HUEDROP_DESKTOP_FILE_VALIDATE, {desktopEntry.string()}).output, "");  // not even a hint

  const std::filesystem::path icons = prefix.Path() / "share" / "icons" / "hicolor";
  EXPECT_EQ(Contents(icons / "scalable" / "apps" / "huedrop.svg"), Contents(kSourceData / "icons" / "huedrop.svg"));
  for (const int size : IconSizes()) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    SCOPED_TRACE(folder);
    int width = 0;
    int height = 0;
    int channels = 0;
    ASSERT_TRUE(stbi_info((icons / folder / "apps" / "huedrop.png").c_str(), &width, &height, &channels));
    EXPECT_EQ(width, size);
    EXPECT_EQ(height, size);
    EXPECT_EQ(channels, 4);  // the rounded corners are transparent
  }
}

// With its names in place the game shows its rivals; without them it names the file it looked
// for, which is the one beside it and not the source tree's.
void ExpectReadsTheNamesBesideIt(const std::filesystem::path& program, const std::filesystem::path& names) {
  ASSERT_TRUE(std::filesystem::is_regular_file(names));
  EXPECT_EQ(PlayFrames(program).find(kNamesWarning), std::string::npos);
  std::filesystem::remove(names);
  const std::string output = PlayFrames(program);
  EXPECT_NE(output.find(std::string(kNamesWarning) + " from " + names.string()), std::string::npos) << output;
}

TEST(Install, TheInstalledProgramReadsTheFilesOfItsOwnPrefix) {
  TempDirectory prefix;
  Install(prefix.Path());
  ExpectReadsTheNamesBesideIt(prefix.Path() / "bin" / "huedrop", prefix.Path() / "share" / "huedrop" / "usernames.txt");
}

// A file:// URL's path, its percent-escapes decoded; empty for anything else.
std::filesystem::path FilePathOf(const std::string& url) {
  const std::string scheme = "file://";
  if (url.rfind(scheme, 0) != 0) return {};
  std::string path;
  for (std::size_t i = scheme.size(); i < url.size(); ++i) {
    if (url[i] == '%' && i + 2 < url.size()) {
      path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      path += url[i];
    }
  }
  return path;
}

// The privacy button of the pause panel, pressed by a finger in a headless run of the installed
// game (720 x 1280 pixels; no browser there, so the page it asks for is logged), opens the page
// installed with it, even under a folder whose name a URL must escape.
TEST(Install, ThePrivacyButtonOpensThePageInstalledWithTheGame) {
  TempDirectory root;
  const std::filesystem::path prefix = root.Path() / "Games #1 100%";
  Install(prefix);
  const std::filesystem::path script = root.Path() / "touches.txt";
  // Start from the menu, then the gear at the top right of the HUD, then the privacy button on
  // the pause panel's card.
  std::ofstream(script) << "0.3 down\n0.35 up\n1.0 down 650 70\n1.05 up 650 70\n1.6 down 360 730\n1.65 up 360 730\n";
  TempDirectory data;
  const std::string output =
      RunTool(prefix / "bin" / "huedrop", {"--headless", "--level", "3", "--frames", "240", "--touches",
                                           script.string(), "--data-dir", data.Path().string()})
          .output;
  const std::string line = "Page to open: ";
  const std::size_t at = output.find(line);
  ASSERT_NE(at, std::string::npos) << output;
  const std::string url = output.substr(at + line.size(), output.find('\n', at) - at - line.size());
  EXPECT_EQ(url.find_first_of(" #"), std::string::npos) << url;
  const std::filesystem::path page = FilePathOf(url);
  EXPECT_EQ(page, prefix / "share" / "huedrop" / "privacy.html") << url;
  ASSERT_TRUE(std::filesystem::is_regular_file(page)) << url;
  EXPECT_EQ(Contents(page), Contents(kSourceData / "privacy.html"));
}

std::string DebField(const std::filesystem::path& deb, const std::string& field) {
  std::string value = RunTool(HUEDROP_DPKG_DEB, {"--field", deb.string(), field}).output;
  while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) value.pop_back();
  return value;
}

TEST(Package, TheDebInstallsUnderUsrAndNamesWhatTheGameNeeds) {
  TempDirectory output;
  RunTool(HUEDROP_CPACK, {"--config", (kBuild / "CPackConfig.cmake").string(), "-B", output.Path().string()});
  std::vector<std::filesystem::path> debs;
  for (const auto& entry : std::filesystem::directory_iterator(output.Path())) {
    if (entry.path().extension() == ".deb") debs.push_back(entry.path());
  }
  ASSERT_EQ(debs.size(), 1u);
  const std::filesystem::path deb = debs.front();

  EXPECT_EQ(DebField(deb, "Package"), "huedrop");
  EXPECT_EQ(DebField(deb, "Version"), HUEDROP_VERSION);
  EXPECT_EQ(DebField(deb, "Section"), "games");
  EXPECT_NE(DebField(deb, "Maintainer"), "");
  EXPECT_EQ(DebField(deb, "Description").find("casual one-finger game"), 0u);
  EXPECT_EQ(deb.filename(), "huedrop_" HUEDROP_VERSION "_" + DebField(deb, "Architecture") + ".deb");
  const std::string depends = DebField(deb, "Depends");
  for (const char* package : {"fonts-dejavu-core", "libc6", "libsdl2-2.0-0", "libopenal1", "libsqlite3-0"}) {
    EXPECT_NE(depends.find(package), std::string::npos) << package << " missing from: " << depends;
  }
  EXPECT_NE(RunTool(HUEDROP_DPKG_DEB, {"--info", deb.string()}).output.find("Depends: " + depends), std::string::npos);

  TempDirectory root;
  RunTool(HUEDROP_DPKG_DEB, {"-x", deb.string(), root.Path().string()});
  EXPECT_TRUE(std::filesystem::is_regular_file(root.Path() / "usr" / "share" / "applications" / "huedrop.desktop"));
  ExpectReadsTheNamesBesideIt(root.Path() / "usr" / "bin" / "huedrop",
                              root.Path() / "usr" / "share" / "huedrop" / "usernames.txt");
}

}  // namespace
