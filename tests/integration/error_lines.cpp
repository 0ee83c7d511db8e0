/*
 * Picks the lines a test checks out of a run's text by searching each one for fixed marks, and
 * joins a data directory's rotated logs into one text that the same search can take.
 */
#include "integration/error_lines.h"

#include <fstream>
#include <iterator>
#include <sstream>

std::vector<std::string> ErrorLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.find("] [error] ") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> ProblemLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // The program's own prefix must open the line, while the log's level tags may stand anywhere
    // in it.
    if (line.starts_with("huedrop: ") || line.find("] [warning] ") != std::string::npos ||
        line.find("] [error] ") != std::string::npos) {
      lines.push_back(line);
    }
  }
  return lines;
}

std::string LogFilesText(const std::filesystem::path& dataDir) {
  std::string text;
  for (const char* name : {"huedrop.2.log", "huedrop.1.log", "huedrop.log"}) {
    std::ifstream file(dataDir / name, std::ios::binary);
    // A file that is absent adds nothing, as its stream is at its end from the start.
    text.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return text;
}
