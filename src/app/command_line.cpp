#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <sstream>

#include "app/version.h"

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine options;
  CLI::App app{"Huedrop: a one-finger game of falling through a tower of coloured blocks.", "huedrop"};
  app.set_version_flag("--version", std::string("huedrop ") + kHuedropVersion);
  app.add_flag("--headless", options.headless, "Run without a window, with fixed frames of 1/120 s");
  int frames = 0;
  auto* framesOption =
      app.add_option("--frames", frames,
                     "Frames to run before exiting (default 1200; with --levels, as many as the results take)")
          ->check(CLI::NonNegativeNumber);
  std::string touches;
  auto* touchesOption =
      app.add_option("--touches", touches, "Play the finger events of this script (lines of \"<seconds> down|up\")");
  app.add_flag("--autoplay", options.autoplay, "Let the built-in player play");
  app.add_flag("--stats", options.stats, "Print your own level starts, wins, failures and times, then exit");
  int levels = 0;
  auto* levelsOption =
      app.add_option("--levels", levels, "Stop after this many results (wins or losses)")->check(CLI::PositiveNumber);
  std::uint64_t seed = 0;
  auto* seedOption = app.add_option("--seed", seed, "Seed of the engine random, for a repeatable run");
  std::string dataDir;
  auto* dataDirOption = app.add_option("--data-dir", dataDir, "Folder of the saved game and the log");
  int level = 0;
  auto* levelOption = app.add_option("--level", level, "Debug mode: play this level number; the saved one is not read")
                          ->check(CLI::NonNegativeNumber);
  std::string report;
  auto* reportOption = app.add_option("--report", report, "Write a JSON summary of the run to this file at exit");

  std::string windowSize;
  auto* windowOption = app.add_option("--window", windowSize, "Window size in pixels, WIDTHxHEIGHT (default 450x800)");
  std::string screenshot;
  auto* screenshotOption = app.add_option("--screenshot", screenshot,
                                          "Render --frames frames in the window, save the last as this PNG, exit");

  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  ParsedCommandLine parsed;
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    std::ostringstream out;
    std::ostringstream err;
    parsed.exitCode = app.exit(error, out, err);
    parsed.output = out.str() + err.str();
    return parsed;
  }
  if (*windowOption) {
    int width = 0;
    int height = 0;
    char x = 0;
    std::istringstream size(windowSize);
    if (!(size >> width >> x >> height) || x != 'x' || width < 90 || height < 160 || width > 8192 || height > 8192 ||
        !size.eof()) {
      parsed.exitCode = 2;
      parsed.output = "--window: expected WIDTHxHEIGHT, such as 450x800 (from 90x160 to 8192x8192)\n";
      return parsed;
    }
    options.windowWidth = width;
    options.windowHeight = height;
  }
  if (*screenshotOption) options.screenshot = screenshot;
  if (*framesOption) options.frames = frames;
  if (*touchesOption) options.touches = touches;
  if (*levelsOption) options.levels = levels;
  if (*seedOption) options.seed = seed;
  if (*dataDirOption) options.dataDir = dataDir;
  if (*levelOption) options.level = level;
  if (*reportOption) options.report = report;
  parsed.options = options;
  return parsed;
}
