#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The error lines of log text: a run's console output, or its log files.
std::vector<std::string> ErrorLines(const std::string& text);

// The lines of a run's output that name a problem: the program's own ("huedrop: ...") and the
// log's warnings and errors.
std::vector<std::string> ProblemLines(const std::string& text);

// The text of a data directory's log files, the oldest first (the log keeps two rotated ones).
std::string LogFilesText(const std::filesystem::path& dataDir);
