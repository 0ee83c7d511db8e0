/*
 * Chooses between the installed data folder and the source tree's: /usr/bin/huedrop leads to
 * /usr/share/huedrop.
 */
#include "app/asset_directory.h"

#include <system_error>

std::filesystem::path AssetDirectory(const std::filesystem::path& executable, const std::filesystem::path& sourceData) {
  if (!executable.is_absolute()) return sourceData;
  const std::filesystem::path installed = (executable.parent_path() / ".." / "share" / "huedrop").lexically_normal();
  std::error_code unreadable;
  // With an error code, a folder that cannot be examined counts as missing instead of throwing.
  return std::filesystem::is_directory(installed, unreadable) ? installed : sourceData;
}
