#pragma once

#include <filesystem>
#include <string>

// The file:// URL of an absolute path, each byte a URL may not hold as it is percent-encoded, as
// a browser needs it for a file under a folder named with spaces, '#', '%' or any other letters.
// Throws std::invalid_argument for a relative path.
std::string FileUrl(const std::filesystem::path& file);
