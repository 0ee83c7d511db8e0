/*
 * Checks how the text of a touch script becomes a list of timed touches, and which error each kind
 * of bad text raises. Most tests parse strings directly, reducing the result to pairs of time and
 * finger state or catching the error to compare its whole message. The last two go through real
 * files in a temporary directory, where the path takes the place of the script name in the
 * message. Messages are compared in full, so a change of wording, line number or name in the
 * parser has to be made here as well.
 */
#include "app/touch_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_directory.h"

namespace {

using Event = std::pair<double, bool>;  // time, finger down
constexpr bool kDown = true;
constexpr bool kUp = false;

// Drops the point a touch may name, so the tables below stay short; points have tests of their
// own.
std::vector<Event> Events(const std::vector<ScriptedTouch>& touches) {
  std::vector<Event> events;
  for (const ScriptedTouch& touch : touches) events.emplace_back(touch.time, touch.down);
  return events;
}

// The message of the error the text raises, or "" when it parses.
std::string ErrorOf(const std::string& text, const std::string& name = "taps.txt") {
  // Only TouchScriptError is caught: an exception of another type leaves the helper and fails the
  // test that called it.
  try {
    ParseTouchScript(text, name);
  } catch (const TouchScriptError& error) {
    return error.what();
  }
  return "";
}

TEST(TouchScript, ReadsEventsInOrder) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<Event> events;
  };
  // Times are compared exactly, with no tolerance. That holds because the parser and the compiler
  // both have to give the nearest double, so "1e-1" equals the literal 0.1.
  const Case cases[] = {
      {"plain", "0.35 down\n0.4 up\n", {{0.35, kDown}, {0.4, kUp}}},
      {"no newline at the end", "1 down\n2.5 up", {{1.0, kDown}, {2.5, kUp}}},
      {"comments and blank lines",
       "# a tap, then a hold\n\n   \n0.5 down\n  # indented comment\n0.6 up   # let go\n\t\n2 down\n3 up\n",
       {{0.5, kDown}, {0.6, kUp}, {2.0, kDown}, {3.0, kUp}}},
      {"CRLF line ends", "# tap\r\n0.25 down\r\n\r\n0.3 up\r\n", {{0.25, kDown}, {0.3, kUp}}},
      {"spaces and tabs around the words", "  0.1\tdown  \n\t0.2   up\t\n", {{0.1, kDown}, {0.2, kUp}}},
      {"equal times and exponents",
       "0 down\n0 up\n1e-1 down\n1.5E0 up\n",
       {{0.0, kDown}, {0.0, kUp}, {0.1, kDown}, {1.5, kUp}}},
      {"nothing", "", {}},
      {"only comments", "# nothing to do\n\n#\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Events(ParseTouchScript(c.text, "script")), c.events);
  }
}

TEST(TouchScript, ABadLineNamesTheFileTheLineAndWhatWasExpected) {
  const std::string time = "a time in seconds (0 or more) first";
  const std::string action = "\"down\" or \"up\" after the time";
  struct Case {
    const char* line;
    std::string expected;
  };
  // Each line breaks at one place, and the message tells what was wanted there. In "0.5 # down"
  // the comment swallows the action, so the line ends after its time; "0.5 Down" fails because
  // case counts; "0.5 up 3 -4" has two numbers, but the second is below zero.
  const Case cases[] = {
      {"down", time},
      {"-0.5 down", time},
      {"0.5s down", time},
      {"1,5 down", time},
      {"nan down", time},
      {"inf up", time},
      {"0.5", action},
      {"0.5 Down", action},
      {"0.5 press", action},
      {"0.5 # down", action},
      {"0.5 down up", "a point \"<x> <y>\" in pixels (0 or more), or nothing, after \"down\""},
      {"0.5 up 3", "a point \"<x> <y>\" in pixels (0 or more), or nothing, after \"up\""},
      {"0.5 up 3 -4", "a point \"<x> <y>\" in pixels (0 or more), or nothing, after \"up\""},
      {"0.5 down 3 nan", "a point \"<x> <y>\" in pixels (0 or more), or nothing, after \"down\""},
      {"0.5 down 3 4 5", "nothing after the point"},
  };
  // With "\r\n" a carriage return left on the line would join its last word, so every bad line has
  // to give the same message under both line ends.
  for (const char* lineEnd : {"\n", "\r\n"}) {
    for (const Case& c : cases) {
      // The line end is shown by its length, 1 or 2, since the characters themselves would break
      // up the trace.
      SCOPED_TRACE(testing::Message() << '"' << c.line << "\", line ends of " << std::string(lineEnd).size());
      // The bad line is the fourth, after a comment, a blank line and a good event.
      const std::string text =
          std::string("# script") + lineEnd + lineEnd + "0.1 down" + lineEnd + c.line + lineEnd + "0.9 up" + lineEnd;
      EXPECT_EQ(ErrorOf(text, "scripts/taps.txt"), "scripts/taps.txt:4: expected " + c.expected);
    }
  }
}

TEST(TouchScript, AnEventMayNameThePointOfTheScreenItTouches) {
  // 360.5 has an exact float value, so the points can be compared with plain equality. The third
  // event names no point and must leave it unset, rather than repeat the one before.
  const auto touches = ParseTouchScript("0.5 down 360 1100\n0.6 up 360.5 1100 # the start button\n0.7 down\n", "s");
  // The checks below index the list and read through the optional point, so a wrong count or a
  // missing first point stops the test here.
  ASSERT_EQ(touches.size(), 3u);
  ASSERT_TRUE(touches[0].at);
  EXPECT_EQ(*touches[0].at, (ScreenPoint{360.0f, 1100.0f}));
  EXPECT_EQ(*touches[1].at, (ScreenPoint{360.5f, 1100.0f}));
  EXPECT_FALSE(touches[2].at);
}

TEST(TouchScript, NumbersBelowTheirTypesNormalRangeReadAsTheNearestItHolds) {
  // tests/fuzz/touch_script_fuzz.cpp's round trip showed it: "0x1p-1074" was taken as a time, but
  // the same value written back in decimal, and a larger one like "1e-310", were refused.
  const auto touches = ParseTouchScript(
      "1e-400 down 0 1e-50\n4.9406564584124654e-324 up\n0x1p-1074 down 1e-40 0x1p-149\n1e-310 up\n", "s");
  // The four times read as 0, 2^-1074, 2^-1074 and 1e-310, which never go back, so the rule on
  // order does not get in the way. 2^-1074 is the smallest double above zero and 2^-149 the
  // smallest such float; 1e-400 and 1e-50 lie nearer to zero than to these, and read as zero.
  ASSERT_EQ(touches.size(), 4u);
  EXPECT_EQ(touches[0].time, 0.0);
  EXPECT_EQ(*touches[0].at, (ScreenPoint{0.0f, 0.0f}));
  EXPECT_EQ(touches[1].time, 0x1p-1074);
  EXPECT_EQ(touches[2].time, 0x1p-1074);
  EXPECT_EQ(*touches[2].at, (ScreenPoint{1e-40f, 0x1p-149f}));
  EXPECT_EQ(touches[3].time, 1e-310);
  // Too large for the type is still refused.
  EXPECT_EQ(ErrorOf("1e400 down\n"), "taps.txt:1: expected a time in seconds (0 or more) first");
  // 1e39 would fit a double but exceeds the largest float, about 3.4e38, so a coordinate is held
  // to the range of its own type.
  EXPECT_EQ(ErrorOf("0.5 down 1e39 4\n"),
            "taps.txt:1: expected a point \"<x> <y>\" in pixels (0 or more), or nothing, after \"down\"");
}

TEST(TouchScript, TimesThatGoBackAreRefused) {
  EXPECT_EQ(ErrorOf("0.5 down\n0.4 up\n"), "taps.txt:2: expected times that do not go back");
  // Comments and blank lines count towards the line number though they hold no event: 1.999 stands
  // on the fifth line and is compared with the 2 of the fourth.
  EXPECT_EQ(ErrorOf("1 down\n# later\n\n2 up\n1.999 down\n"), "taps.txt:5: expected times that do not go back");
  // Comments in between do not count as events.
  EXPECT_EQ(ErrorOf("1 down\n# 0.5 up\n1 up\n"), "");
}

TEST(TouchScript, ReadsAFileAndNamesItInErrors) {
  TempDirectory directory;
  const std::filesystem::path good = directory.Path() / "good.txt";
  const std::filesystem::path bad = directory.Path() / "bad.txt";
  // Binary mode writes the bytes as given, so the carriage returns reach the file on any platform.
  std::ofstream(good, std::ios::binary) << "# tap\r\n0.35 down\r\n0.4 up\r\n";
  std::ofstream(bad, std::ios::binary) << "0.35 down\n0.4 lift\n";
  EXPECT_EQ(Events(ReadTouchScript(good)), (std::vector<Event>{{0.35, kDown}, {0.4, kUp}}));

  try {
    ReadTouchScript(bad);
    // Reached only when nothing was thrown; without it a bad script that was accepted would pass
    // unnoticed, as the message is checked only in the handler.
    ADD_FAILURE() << "a bad script was read";
  } catch (const TouchScriptError& error) {
    EXPECT_EQ(std::string(error.what()), bad.string() + ":2: expected \"down\" or \"up\" after the time");
  }
  const std::filesystem::path missing = directory.Path() / "missing.txt";
  try {
    ReadTouchScript(missing);
    ADD_FAILURE() << "a missing script was read";
  } catch (const TouchScriptError& error) {
    // The end of this message is the system's own text for a file that does not exist.
    EXPECT_EQ(std::string(error.what()), missing.string() + ": cannot be read: No such file or directory");
  }
}

// Only a regular file of at most 16 MiB is read: /dev/zero would be read until memory ran out and
// a named pipe with no writer would be waited on for good.
TEST(TouchScript, ReadsOnlyARegularFileOfAtMost16MiB) {
  TempDirectory directory;
  const std::filesystem::path fifo = directory.Path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::filesystem::path tooLarge = directory.Path() / "large.txt";
  // Creates an empty file and closes it, so that resize_file can then stretch it to one byte over
  // the limit without writing out 16 MiB.
  std::ofstream(tooLarge).close();
  std::filesystem::resize_file(tooLarge, kTouchScriptMaxBytes + 1);
  const struct {
    std::filesystem::path file;
    std::string reason;
  } refused[] = {{directory.Path(), "not a regular file"},
                 {fifo, "not a regular file"},
                 {"/dev/zero", "not a regular file"},
                 {tooLarge, "larger than 16 MiB"}};
  // Each refusal must give its own reason, so a directory, a pipe and a device are told apart from
  // a file that is merely too long.
  for (const auto& [file, reason] : refused) {
    SCOPED_TRACE(file);
    try {
      ReadTouchScript(file);
      ADD_FAILURE() << "read";
    } catch (const TouchScriptError& error) {
      EXPECT_EQ(std::string(error.what()), file.string() + ": " + reason);
    }
  }

  // A comment of the largest size is still a script.
  const std::filesystem::path largest = directory.Path() / "largest.txt";
  // "0 down", the line break and "#" make 8 bytes, so the filling of the limit less 8 brings the
  // file to the limit exactly. Changing the opening text means changing the 8.
  std::ofstream(largest, std::ios::binary) << "0 down\n#" << std::string(kTouchScriptMaxBytes - 8, 'x');
  EXPECT_EQ(std::filesystem::file_size(largest), kTouchScriptMaxBytes);
  EXPECT_EQ(Events(ReadTouchScript(largest)), (std::vector<Event>{{0.0, kDown}}));
}

}  // namespace
