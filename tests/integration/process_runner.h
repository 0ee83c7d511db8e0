#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

struct ProcessResult {
  int exitCode = -1;    // 128 + the signal when a signal ended it
  bool killed = false;  // ended by the SIGKILL of RunProcessKilledAfter
  std::string output;   // stdout and stderr together
};

// Runs a program with arguments (no shell) and waits for it.
ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments);

// Runs a program and, unless it has ended by itself within `delay`, kills it with SIGKILL then,
// as a crash or a power cut of the player's machine would stop the game.
ProcessResult RunProcessKilledAfter(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                    std::chrono::microseconds delay);

// Runs the huedrop program built with these tests.
ProcessResult RunHuedrop(const std::vector<std::string>& arguments);
