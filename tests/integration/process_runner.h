#pragma once

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

struct ProcessResult {
  int exitCode = -1;    // 128 + the signal when a signal ended it
  bool killed = false;  // sent the signals of RunProcessKilledAt (and, for SIGKILL, ended by it)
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
  // Sent in turn; a program sent only signals that ask it to stop (SIGTERM, SIGINT, SIGHUP) is
  // waited for. SIGSTOP first holds it still where it is while the others arrive.
  std::vector<int> signals = {SIGKILL};
};

// Runs a program and sends it the moment's signals at the moment, unless it has ended by itself
// before, then waits for it to end.
ProcessResult RunProcessKilledAt(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                 const KillMoment& moment);

// Runs the huedrop program built with these tests.
ProcessResult RunHuedrop(const std::vector<std::string>& arguments);
