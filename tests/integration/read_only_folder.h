#pragma once

#include <optional>
#include <string>
#include <vector>

#include "integration/process_runner.h"

// A way to make a folder read-only for the programs a test starts. Root writes whatever a
// folder's mode bits say, so as root the folder gets a read-only bind mount of its own, in a
// mount namespace that ends with the run; anyone else has the mode bits taken off.
struct ReadOnlyFolderWay {
  bool mount = false;
  std::string makeReadOnly;  // shell lines that make the folder "$1" read-only
  std::string makeWritable;  // and writable again

  // Runs a shell script, given `arguments` as $0, $1 and so on; in a mount namespace of its own
  // when mounting.
  ProcessResult RunScript(const std::string& script, const std::vector<std::string>& arguments) const;
};

// The way this process has, or none: root without mount namespaces cannot make a folder read-only.
std::optional<ReadOnlyFolderWay> ReadOnlyFolderWayHere();

// Why a test that needs a read-only folder is skipped when there is no way.
inline constexpr const char* kNoReadOnlyFolderWay =
    "running as root without mount namespaces (unshare -m), so no folder can be made read-only";
