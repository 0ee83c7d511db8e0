// The command line as a person types it: numbers in their ranges, the options that go together,
// and every mistake told in one line with exit code 2.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each row gives the arguments and the four values they must leave, in the order frames, levels,
// level, seed. An empty optional stands for an option that was not given, which the parser has to
// keep apart from a given 0.
TEST(CommandLine, NumbersAreReadWholeAtTheEndsOfTheirRanges) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<int> frames;
    std::optional<int> levels;
    std::optional<int> level;
    std::optional<std::uint64_t> seed;
  };
  // The first two rows are the ends of the ranges: 2147483647 is the largest 32-bit int and
  // 18446744073709551615 is 2^64 - 1. Leading zeros stay decimal, so 007 is 7. When an option is
  // repeated the last one counts, and the earlier value is not even an error: -1 alone is refused
  // as a seed, yet followed by 5 it passes.
  const Case cases[] = {
      {{"--frames", "0", "--levels", "1", "--level", "0", "--seed", "0"}, 0, 1, 0, 0},
      {{"--frames", "2147483647", "--levels", "2147483647", "--level", "2147483647", "--seed", "18446744073709551615"},
       2147483647,
       2147483647,
       2147483647,
       18446744073709551615u},
      {{"--frames=12", "--level=007"}, 12, std::nullopt, 7, std::nullopt},
      {{"--seed", "-1", "--seed", "5"}, std::nullopt, std::nullopt, std::nullopt, 5},
      {{}, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
    // Stops the test here on a refusal, since the lines below read through the optional; the
    // parser's own message says why.
    ASSERT_TRUE(parsed.options) << parsed.output;
    // Both sides are optionals, so they match when both are empty or when both hold the same
    // number.
    EXPECT_EQ(parsed.options->frames, c.frames);
    EXPECT_EQ(parsed.options->levels, c.levels);
    EXPECT_EQ(parsed.options->level, c.level);
    EXPECT_EQ(parsed.options->seed, c.seed);
  }
}

// A window from the smallest the interface is made for, 320 x 480, up.
TEST(CommandLine, TheWindowIsAtLeastTheSmallestTheInterfaceIsMadeFor) {
  struct Case {
    const char* size;
    bool taken;
  };
  // 319x480 misses by one in width alone and 320x479 by one in height alone, so each side's limit
  // is tested separately.
  for (const Case& c : {Case{"320x480", true}, Case{"8192x8192", true}, Case{"1920x1080", true}, Case{"319x480", false},
                        Case{"320x479", false}, Case{"90x160", false}}) {
    SCOPED_TRACE(c.size);
    const ParsedCommandLine parsed = ParseCommandLine({"--window", c.size});
    ASSERT_EQ(parsed.options.has_value(), c.taken) << parsed.output;
    if (!c.taken) {
      EXPECT_EQ(parsed.output,
                "huedrop: --window: expected WIDTHxHEIGHT, such as 450x800 (from 320x480 to 8192x8192)\n");
      // A refused size leaves no options to read, so the row ends with its message.
      continue;
    }
    // Joining the two numbers again and comparing with the text typed also catches a swap:
    // 1920x1080 would come back as 1080x1920.
    const std::string size =
        std::to_string(parsed.options->windowWidth) + "x" + std::to_string(parsed.options->windowHeight);
    EXPECT_EQ(size, c.size);
  }
}

// The floats are compared exactly, so the parser must round the decimal text to the same float as
// the compiler does for the literal.
TEST(CommandLine, TheFrameTimeIsSecondsInDecimalForHeadlessAndScreenshotRuns) {
  struct Case {
    std::vector<std::string> arguments;
    float seconds;
  };
  // Both ends, 0.001 and 0.1, are allowed, and a missing leading zero or extra trailing zeros do
  // no harm. In the repeated option 0.2 is out of range, but the 0.02 after it is the one that
  // counts.
  const Case cases[] = {
      {{"--headless", "--frame-time", "0.05"}, 0.05f},
      {{"--headless", "--frame-time", "0.001"}, 0.001f},
      {{"--headless", "--frame-time", "0.1"}, 0.1f},
      {{"--headless", "--frame-time", "0.0041666667"}, 0.0041666667f},
      {{"--headless", "--frame-time=.025"}, 0.025f},
      {{"--headless", "--frame-time", "0.100"}, 0.1f},
      {{"--headless", "--frame-time", "0.2", "--frame-time", "0.02"}, 0.02f},
      {{"--screenshot", "shot.png", "--frame-time", "0.0333"}, 0.0333f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
    ASSERT_TRUE(parsed.options) << parsed.output;
    EXPECT_EQ(parsed.options->frameTime, c.seconds);
  }
  // Without the option the field stays empty even in a headless run, so a caller can tell that no
  // frame time was asked for.
  const ParsedCommandLine without = ParseCommandLine({"--headless"});
  ASSERT_TRUE(without.options);
  EXPECT_FALSE(without.options->frameTime);
}

// The output is compared whole, so a changed word, an added usage text or a second line fails the
// row.
TEST(CommandLine, EveryMistakeIsOneLineAndExitCode2) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;  // the whole line, without "huedrop: " and the line end
  };
  // The beginnings of the range messages, shared by many rows; each row adds the refused text in
  // quotes.
  const std::string level = "--level must be a whole number between 0 and 2147483647, not ";
  const std::string frames = "--frames must be a whole number between 0 and 2147483647, not ";
  const std::string levels = "--levels must be a whole number between 1 and 2147483647, not ";
  const std::string seed = "--seed must be a whole number between 0 and 18446744073709551615, not ";
  const std::string frameTime =
      "--frame-time must be a number of seconds from 0.001 to 0.1, such as 0.05 for 20 frames a second, not ";
  // Adds --headless so that the value itself is what gets refused; --frame-time without a headless
  // or screenshot run is a different mistake with its own row.
  const auto headless = [](const char* seconds) {
    return std::vector<std::string>{"--headless", "--frame-time", seconds};
  };
  // 2147483648 and 18446744073709551616 are one past their ranges and must be refused, not wrapped
  // or clamped. Some frame times fail by their form alone: 5e-2 is 0.05 and 0x0.1p0 is 0.0625,
  // both within range, but neither is plain decimal. The line feed in the level comes back as a
  // backslash and an n, which keeps the message on one line.
  const Case cases[] = {
      {{"--level", "99999999999"}, level + "\"99999999999\""},
      {{"--level", "2147483648"}, level + "\"2147483648\""},
      {{"--level", "-1"}, level + "\"-1\""},
      {{"--level", "1.5"}, level + "\"1.5\""},
      {{"--level", " 5"}, level + "\" 5\""},
      {{"--level", "a\nb"}, level + "\"a\\nb\""},
      {{"--frames", "-3"}, frames + "\"-3\""},
      {{"--frames", "1e3"}, frames + "\"1e3\""},
      {{"--levels", "0"}, levels + "\"0\""},
      {{"--levels", ""}, levels + "\"\""},
      {{"--seed", "-1"}, seed + "\"-1\""},
      {{"--seed", "18446744073709551616"}, seed + "\"18446744073709551616\""},
      {{"--seed", "99999999999999999999999"}, seed + "\"99999999999999999999999\""},
      {{"--seed", "abc"}, seed + "\"abc\""},
      {{"--seed", "0x10"}, seed + "\"0x10\""},
      {{"--seed", "+5"}, seed + "\"+5\""},
      {headless("0"), frameTime + "\"0\""},
      {headless("0.0009"), frameTime + "\"0.0009\""},
      {headless("0.2"), frameTime + "\"0.2\""},
      {headless("1"), frameTime + "\"1\""},
      {headless("1/30"), frameTime + "\"1/30\""},
      {headless("-0.05"), frameTime + "\"-0.05\""},
      {headless("+0.05"), frameTime + "\"+0.05\""},
      {headless("5e-2"), frameTime + "\"5e-2\""},
      {headless("inf"), frameTime + "\"inf\""},
      {headless("nan"), frameTime + "\"nan\""},
      {headless("0x0.1p0"), frameTime + "\"0x0.1p0\""},
      {headless("0.05s"), frameTime + "\"0.05s\""},
      {headless(" 0.05"), frameTime + "\" 0.05\""},
      {headless("0..05"), frameTime + "\"0..05\""},
      {headless("0,05"), frameTime + "\"0,05\""},
      {headless("."), frameTime + "\".\""},
      {headless(""), frameTime + "\"\""},
      {{"--frame-time", "0.05"},
       "--frame-time sets the frames of --headless and --screenshot runs, not of a window played in"},
      {{"--screenshot", "shot.png", "--headless"},
       "--screenshot renders in the window: it cannot be used with --headless"},
      {{"--frames", "0", "--screenshot", "shot.png"}, "--screenshot saves the last frame: --frames must be 1 or more"},
      {{"--window", "3x3"}, "--window: expected WIDTHxHEIGHT, such as 450x800 (from 320x480 to 8192x8192)"},
      {{"--bogus"}, "The following argument was not expected: --bogus (see --help)"},
      {{"--frames"}, "--frames: 1 required N missing (see --help)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
    EXPECT_FALSE(parsed.options);
    // Help and version leave the options empty too, so the exit code is what marks a mistake.
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_EQ(parsed.output, "huedrop: " + c.message + "\n");
  }
}

// As after a mistake, there are no options to run with, but the exit code is 0.
TEST(CommandLine, HelpAndVersionAreNoMistake) {
  for (const auto& [argument, text] :
       {std::pair{"--help", "Usage: huedrop [OPTIONS]"}, std::pair{"--version", "huedrop "}}) {
    SCOPED_TRACE(argument);
    const ParsedCommandLine parsed = ParseCommandLine({argument});
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 0);
    // Looks for the text anywhere in the output, so the rest of the help and the version number
    // can change without touching this test.
    EXPECT_NE(parsed.output.find(text), std::string::npos) << parsed.output;
  }
}

}  // namespace
