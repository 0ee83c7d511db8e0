// The huedrop program given bad input on its command line, in its files or in its environment:
// each run ends, with its exit code and one line that names the problem, and none waits for good
// (a run that hung would meet the test runner's time limit).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/touch_script.h"
#include "integration/error_lines.h"
#include "integration/process_runner.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

struct BadInputCase {
  std::string name;
  std::vector<std::string> arguments;  // "{dir}" stands for the case's temporary folder
  int exitCode;
  std::string line;  // a piece of the one line naming the problem; "" for a run with none
  // Where the run keeps its saved game, under the folder; none: it stopped before making one.
  std::optional<std::string> savedIn = std::nullopt;
  std::function<void(const fs::path&)> setUp = [](const fs::path&) {};
  // Set for a run without HOME and XDG_DATA_HOME: the password database it sees, as text.
  std::optional<std::string> passwd = std::nullopt;
};

void PrintTo(const BadInputCase& c, std::ostream* out) { *out << c.name; }

std::string Expand(std::string text, const fs::path& dir) {
  for (std::size_t at = 0; (at = text.find("{dir}", at)) != std::string::npos;) text.replace(at, 5, dir.string());
  return text;
}

// The arguments of a headless run of a few frames on the case's own data directory.
std::vector<std::string> Headless(std::vector<std::string> extra) {
  std::vector<std::string> arguments{"--headless", "--frames", "30", "--data-dir", "{dir}/data"};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  return arguments;
}

void MakeFifo(const fs::path& path) {
  fs::create_directories(path.parent_path());
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

void LogFileIs(const fs::path& dir, const std::function<void(const fs::path&)>& make) {
  fs::create_directories(dir / "data");
  make(dir / "data" / "huedrop.log");
}

// A run as root in namespaces of its own, where a password database of the case's making stands
// in for the machine's (the files alone: systemd's module would make up an entry for root) and
// HOME and XDG_DATA_HOME are unset; the player's own home stays untouched.
std::vector<std::string> WithPasswordDatabase(const fs::path& dir, const std::vector<std::string>& arguments) {
  std::ofstream(dir / "nsswitch.conf") << "passwd: files\ngroup: files\n";
  std::vector<std::string> wrapped{
      "--user",
      "--map-root-user",
      "--mount",
      "--",
      "/bin/sh",
      "-c",
      "mount --bind \"$0\" /etc/passwd && mount --bind \"$1\" /etc/nsswitch.conf && shift && exec \"$@\"",
      (dir / "passwd").string(),
      (dir / "nsswitch.conf").string(),
      "/usr/bin/env",
      "-u",
      "HOME",
      "-u",
      "XDG_DATA_HOME",
      HUEDROP_BINARY};
  wrapped.insert(wrapped.end(), arguments.begin(), arguments.end());
  return wrapped;
}

bool NamespacesCanBeMade() {
  static const bool made =
      RunProcess("/usr/bin/unshare", {"--user", "--map-root-user", "--mount", "--", "/bin/true"}).exitCode == 0;
  return made;
}

std::vector<BadInputCase> Cases() {
  const std::string level = "huedrop: --level must be a whole number between 0 and 2147483647";
  const std::string frames = "huedrop: --frames must be a whole number between 0 and 2147483647";
  const std::string levels = "huedrop: --levels must be a whole number between 1 and 2147483647";
  const std::string seed = "huedrop: --seed must be a whole number between 0 and 18446744073709551615";
  return {
      {"LogFileIsANamedPipe", Headless({}), 0,
       "[warning] The log file {dir}/data/huedrop.log cannot be written: it is a named pipe", "data",
       [](const fs::path& dir) { LogFileIs(dir, MakeFifo); }},
      {"LogFileIsAFolder", Headless({}), 0,
       "[warning] The log file {dir}/data/huedrop.log cannot be written: it is a folder", "data",
       [](const fs::path& dir) { LogFileIs(dir, [](const fs::path& log) { fs::create_directory(log); }); }},
      {"LogFileIsADevice", Headless({}), 0,
       "[warning] The log file {dir}/data/huedrop.log cannot be written: it is a device", "data",
       [](const fs::path& dir) { LogFileIs(dir, [](const fs::path& log) { fs::create_symlink("/dev/null", log); }); }},
      {"ReportIntoAMissingFolder", Headless({"--report", "{dir}/missing/report.json"}), 2,
       "huedrop: the report {dir}/missing/report.json cannot be written: No such file or directory"},
      {"ReportIsAFolder", Headless({"--report", "{dir}"}), 2,
       "huedrop: the report {dir} cannot be written: Is a directory"},
      {"ReportOnAFullDisk", Headless({"--report", "/dev/full"}), 1,
       "huedrop: the report /dev/full cannot be written: No space left on device", "data"},
      {"TouchesFromDevZero", Headless({"--touches", "/dev/zero"}), 2, "huedrop: /dev/zero: not a regular file"},
      {"TouchesFromANamedPipe", Headless({"--touches", "{dir}/taps"}), 2, "huedrop: {dir}/taps: not a regular file",
       std::nullopt, [](const fs::path& dir) { MakeFifo(dir / "taps"); }},
      {"TouchesLargerThan16MiB", Headless({"--touches", "{dir}/taps.txt"}), 2,
       "huedrop: {dir}/taps.txt: larger than 16 MiB", std::nullopt,
       [](const fs::path& dir) {
         std::ofstream(dir / "taps.txt") << "0.5 down\n0.6 up\n";
         fs::resize_file(dir / "taps.txt", kTouchScriptMaxBytes + 1);
       }},
      {"LevelTooLarge", Headless({"--level", "99999999999"}), 2, level},
      {"LevelNegative", Headless({"--level", "-1"}), 2, level},
      {"FramesNegative", {"--headless", "--frames", "-3", "--data-dir", "{dir}/data"}, 2, frames},
      {"LevelsZero", Headless({"--levels", "0"}), 2, levels},
      {"SeedNegative", Headless({"--seed", "-1"}), 2, seed},
      {"SeedTwoToThe64", Headless({"--seed", "18446744073709551616"}), 2, seed},
      {"SeedNotANumber", Headless({"--seed", "abc"}), 2, seed},
      {"UnknownOption", Headless({"--bogus"}), 2, "huedrop: The following argument was not expected: --bogus"},
      {"FrameTimeTooLong", Headless({"--frame-time", "0.5"}), 2,
       "huedrop: --frame-time must be a number of seconds from 0.001 to 0.1, such as 0.05 for 20 frames a second, "
       "not \"0.5\""},
      {"ScreenshotHeadless", Headless({"--screenshot", "{dir}/shot.png"}), 2,
       "huedrop: --screenshot renders in the window: it cannot be used with --headless"},
      {"ScreenshotOfNoFrame",
       {"--screenshot", "{dir}/shot.png", "--frames", "0", "--data-dir", "{dir}/data"},
       2,
       "huedrop: --screenshot saves the last frame: --frames must be 1 or more"},
      {"StatsOfAFolderNeverPlayed", {"--stats", "--data-dir", "{dir}/data"}, 0, ""},
      {"NoHomeThePasswordDatabaseHas",
       {"--headless", "--frames", "30"},
       0,
       "",
       "home/.local/share/huedrop",
       [](const fs::path&) {},
       "player:x:0:0:Player:{dir}/home:/bin/sh\n"},
      {"NoHomeAtAll",
       {"--headless", "--frames", "30"},
       1,
       "huedrop: no home folder is known: set HOME or pass --data-dir DIR",
       std::nullopt,
       [](const fs::path&) {},
       "someone:x:4242:4242:Someone:{dir}/someone:/bin/sh\n"},
  };
}

class BadInput : public testing::TestWithParam<BadInputCase> {};

TEST_P(BadInput, EndsWithItsExitCodeAndOneLineNamingTheProblem) {
  const BadInputCase& c = GetParam();
  const TempDirectory scratch;
  const fs::path& dir = scratch.Path();
  c.setUp(dir);
  std::vector<std::string> arguments;
  for (const std::string& argument : c.arguments) arguments.push_back(Expand(argument, dir));
  ProcessResult result;
  if (c.passwd) {
    if (!NamespacesCanBeMade()) GTEST_SKIP() << "no user and mount namespaces here for a password database of our own";
    std::ofstream(dir / "passwd") << Expand(*c.passwd, dir);
    result = RunProcess("/usr/bin/unshare", WithPasswordDatabase(dir, arguments));
  } else {
    result = RunHuedrop(arguments);
  }

  EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
  const std::vector<std::string> problems = ProblemLines(result.output);
  if (c.line.empty()) {
    EXPECT_TRUE(problems.empty()) << result.output;
  } else {
    ASSERT_EQ(problems.size(), 1u) << result.output;
    EXPECT_NE(problems[0].find(Expand(c.line, dir)), std::string::npos) << problems[0];
  }
  if (c.savedIn) {
    EXPECT_TRUE(fs::is_regular_file(dir / *c.savedIn / "huedrop.db")) << result.output;
  } else {
    EXPECT_FALSE(fs::exists(dir / "data")) << "a game ran before the problem was found";
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, BadInput, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<BadInputCase>& test) { return test.param.name; });

}  // namespace
