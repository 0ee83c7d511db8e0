#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

struct ProcessResult {
  int exitCode = -1;    // 128 + the signal when a signal ended it
  bool killed = false;  // ended by the SIGKILL of RunProcessKilledAt
  std::string output;   // stdout and stderr together
};

// Runs a program with arguments (no shell) and waits for it.
ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments);

// When RunProcessKilledAt kills a program, as a crash or a power cut of the player's machine
// would stop it: `delay` after it started or, given a text, after its output has shown that text
// for the `occurrence`th time.
struct KillMoment {
  std::chrono::microseconds delay{0};
  std::string afterOutput = {};
  int occurrence = 1;
};

// Runs a program and kills it with SIGKILL at the moment, unless it has ended by itself before.
ProcessResult RunProcessKilledAt(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                 const KillMoment& moment);

// Runs the huedrop program built with these tests.
ProcessResult RunHuedrop(const std::vector<std::string>& arguments);
