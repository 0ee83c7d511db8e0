#include "app/command_line.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "scene/version.h"

namespace {

// Every mistake on the command line exits with this code, as --touches scripts that cannot be read do.
constexpr int kUsageExitCode = 2;

ParsedCommandLine UsageError(const std::string& message) {
  ParsedCommandLine parsed;
  parsed.exitCode = kUsageExitCode;
  parsed.output = "huedrop: " + message + "\n";
  return parsed;
}

// A number as a person writes it, in decimal, from `least` to the largest the option holds: CLI11
// would wrap a negative seed round and cap a huge one, and its range messages print doubles.
template <typename Number>
std::optional<Number> WholeNumber(const std::string& text, Number least) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value < least) return std::nullopt;
  return value;
}

// Reads the option's text into `value` when it was given: what is wrong with it, else "".
template <typename Number>
std::string ReadNumber(const CLI::Option& option, const std::string& text, Number least, std::optional<Number>& value) {
  if (!option) return "";
  value = WholeNumber(text, least);
  if (value) return "";
  return fmt::format("{} must be a whole number between {} and {}, not {:?}", option.get_name(), least,
                     std::numeric_limits<Number>::max(), text);
}

// The frame times a --headless or --screenshot run may take: from a thousand frames a second to
// ten (the game plays the same at any of them).
constexpr double kShortestFrameTime = 0.001;
constexpr double kLongestFrameTime = 0.1;

// Seconds as a person writes them, in decimal: digits with at most one point ("0.05", "1", ".025"),
// no sign, exponent or name such as "inf".
std::optional<double> DecimalNumber(const std::string& text) {
  const auto digits = std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  const auto points = std::count(text.begin(), text.end(), '.');
  if (digits == 0 || points > 1 || static_cast<std::size_t>(digits + points) != text.size()) return std::nullopt;
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::string ReadFrameTime(const CLI::Option& option, const std::string& text, std::optional<float>& value) {
  if (!option) return "";
  const std::optional<double> seconds = DecimalNumber(text);
  if (seconds && *seconds >= kShortestFrameTime && *seconds <= kLongestFrameTime) {
    value = static_cast<float>(*seconds);
    return "";
  }
  return fmt::format(
      "--frame-time must be a number of seconds from {} to {}, such as 0.05 for 20 frames a second, not {:?}",
      kShortestFrameTime, kLongestFrameTime, text);
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine options;
  CLI::App app{"Huedrop: a one-finger game of falling through a tower of coloured blocks.", "huedrop"};
  // An option given twice takes the last value, so that a script can add to a command line.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.set_version_flag("--version", std::string("huedrop ") + kHuedropVersion);
  app.add_flag("--headless", options.headless, "Run without a window, with fixed frames of 1/120 s (or --frame-time)");
  std::string frames;
  auto* framesOption =
      app.add_option("--frames", frames,
                     "Frames to run before exiting (default 1200; with --levels, as many as the results take)")
          ->type_name("N");
  std::string touches;
  auto* touchesOption =
      app.add_option("--touches", touches, "Play the finger events of this script (lines of \"<seconds> down|up\")");
  app.add_flag("--autoplay", options.autoplay, "Let the built-in player play");
  app.add_flag("--stats", options.stats, "Print your own level starts, wins, failures and times, then exit");
  std::string levels;
  auto* levelsOption =
      app.add_option("--levels", levels, "Stop after this many results (wins or losses)")->type_name("N");
  std::string seed;
  auto* seedOption = app.add_option("--seed", seed, "Seed of the engine random, for a repeatable run")->type_name("S");
  std::string dataDir;
  auto* dataDirOption = app.add_option("--data-dir", dataDir, "Folder of the saved game and the log");
  std::string level;
  auto* levelOption =
      app.add_option("--level", level, "Debug mode: play this level number; the saved one is not read")->type_name("N");
  std::string report;
  auto* reportOption = app.add_option("--report", report, "Write a JSON summary of the run to this file at exit");

  std::string windowSize;
  auto* windowOption = app.add_option("--window", windowSize, "Window size in pixels, WIDTHxHEIGHT (default 450x800)");
  std::string screenshot;
  auto* screenshotOption = app.add_option("--screenshot", screenshot,
                                          "Render --frames frames in the window, save the last as this PNG, exit");

  std::string frameTime;
  auto* frameTimeOption =
      app.add_option("--frame-time", frameTime,
                     "Seconds of each frame of a --headless or --screenshot run, 0.001 to 0.1 (default 1/120)")
          ->type_name("SECONDS");

  std::string replay;
  auto* replayOption = app.add_option("--replay", replay,
                                      "Play a recorded run again, frame for frame, in the window or --headless; "
                                      "nothing of the saved game is read or written")
                           ->type_name("FILE");

  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() != 0) return UsageError(fmt::format("{} (see --help)", error.what()));
    std::ostringstream out;  // --help and --version
    ParsedCommandLine parsed;
    parsed.exitCode = app.exit(error, out, out);
    parsed.output = out.str();
    return parsed;
  }
  if (*windowOption) {
    int width = 0;
    int height = 0;
    char x = 0;
    std::istringstream size(windowSize);
    if (!(size >> width >> x >> height) || x != 'x' || width < Engine::UI::kSmallestScreenWidth ||
        height < Engine::UI::kSmallestScreenHeight || width > 8192 || height > 8192 || !size.eof()) {
      return UsageError(fmt::format("--window: expected WIDTHxHEIGHT, such as 450x800 (from {}x{} to 8192x8192)",
                                    Engine::UI::kSmallestScreenWidth, Engine::UI::kSmallestScreenHeight));
    }
    options.windowWidth = width;
    options.windowHeight = height;
  }
  for (const std::string& problem :
       {ReadNumber(*framesOption, frames, 0, options.frames), ReadNumber(*levelsOption, levels, 1, options.levels),
        ReadNumber(*levelOption, level, 0, options.level),
        ReadNumber<std::uint64_t>(*seedOption, seed, 0, options.seed),
        ReadFrameTime(*frameTimeOption, frameTime, options.frameTime)}) {
    if (!problem.empty()) return UsageError(problem);
  }
  // A window a person plays in runs on the real time between its frames.
  if (options.frameTime && !options.headless && !*screenshotOption) {
    return UsageError("--frame-time sets the frames of --headless and --screenshot runs, not of a window played in");
  }
  if (*screenshotOption) {
    // The screenshot is of the window's last frame: it needs the window and a frame.
    if (options.headless) return UsageError("--screenshot renders in the window: it cannot be used with --headless");
    if (options.frames == 0) return UsageError("--screenshot saves the last frame: --frames must be 1 or more");
    options.screenshot = screenshot;
  }
  if (*replayOption) {
    // A replay brings its own seed, saved game, frame times and input.
    for (const CLI::Option* own : {touchesOption, seedOption, levelOption, levelsOption, frameTimeOption}) {
      if (*own)
        return UsageError(
            fmt::format("--replay plays the run as recorded: it cannot be used with {}", own->get_name()));
    }
    if (options.autoplay) return UsageError("--replay plays the run as recorded: it cannot be used with --autoplay");
    options.replay = replay;
  }
  if (*touchesOption) options.touches = touches;
  if (*dataDirOption) options.dataDir = dataDir;
  if (*reportOption) options.report = report;
  ParsedCommandLine parsed;
  parsed.options = options;
  return parsed;
}
