#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ProcessResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs a program with arguments (no shell) and waits for it.
ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments);

// Runs the huedrop program built with these tests.
ProcessResult RunHuedrop(const std::vector<std::string>& arguments);
