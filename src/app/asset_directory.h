#pragma once

#include <filesystem>

// The folder of the files shipped with the game (data/ of the source tree): share/huedrop of the
// prefix the program is installed in, found from the program's own file as <bin>/../share/huedrop,
// so that one binary works under /usr, /usr/local or any other prefix; when that folder is missing
// (a program run from its build tree) or the program's file is unknown (not an absolute path),
// sourceData. The program's file is its real path, without symbolic links, as /proc/self/exe has it.
std::filesystem::path AssetDirectory(const std::filesystem::path& executable, const std::filesystem::path& sourceData);
