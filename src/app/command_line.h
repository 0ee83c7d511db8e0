#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  bool headless = false;
  std::optional<int> frames;
  std::optional<std::filesystem::path> touches;
  bool autoplay = false;
  std::optional<int> levels;
  std::optional<std::uint64_t> seed;
  std::optional<std::filesystem::path> dataDir;
  std::optional<int> level;
  std::optional<std::filesystem::path> report;
  int windowWidth = 450;
  int windowHeight = 800;
  std::optional<std::filesystem::path> screenshot;
  // Seconds of each frame of a --headless or --screenshot run (1/120 s when not given).
  std::optional<float> frameTime;
  bool stats = false;
  // Play this replay instead of the saved game, with its frames' times and input.
  std::optional<std::filesystem::path> replay;
};

// Either the options of a run, or the exit code and the text to print: the help or the version
// with 0, or a mistake in one line "huedrop: ..." with 2.
struct ParsedCommandLine {
  std::optional<CommandLine> options;
  int exitCode = 0;
  std::string output;
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);
