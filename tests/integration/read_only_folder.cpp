/*
 * Chooses by effective user and a trial unshare how a folder gets locked, then runs scripts to
 * match.
 */
#include "integration/read_only_folder.h"

#include <unistd.h>

#include <cstdlib>

ProcessResult ReadOnlyFolderWay::RunScript(const std::string& script, const std::vector<std::string>& arguments) const {
  std::vector<std::string> shell{"-c", script};
  // sh takes the first argument after the script as $0, so the folder must come second.
  shell.insert(shell.end(), arguments.begin(), arguments.end());
  if (!mount) return RunProcess("/bin/sh", shell);
  std::vector<std::string> inNamespace{"-m", "/bin/sh"};
  inNamespace.insert(inNamespace.end(), shell.begin(), shell.end());
  return RunProcess("/usr/bin/unshare", inNamespace);
}

std::optional<ReadOnlyFolderWay> ReadOnlyFolderWayHere() {
  if (geteuid() != 0) return ReadOnlyFolderWay{false, "chmod -R a-w \"$1\"", "chmod -R u+w \"$1\""};
  if (std::system("unshare -m true 2>/dev/null") != 0) return std::nullopt;
  // Bound onto itself first, because a remount needs the folder to be a mount point.
  return ReadOnlyFolderWay{true, "mount --bind \"$1\" \"$1\" && mount -o remount,ro,bind \"$1\" \"$1\"",
                           "umount -l \"$1\""};
}
