#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/played_level.h"
#include "engine/replay.h"

// The data directory's folder of recorded runs.
inline constexpr const char* kReplayFolder = "replays";
// How often the replay of a run still going is written, so that a crash keeps it: every this many
// frames (five seconds of play), and no more often than this.
inline constexpr std::uint64_t kLiveReplayFrames = 600;
inline constexpr std::chrono::seconds kLiveReplayInterval{2};

// The replay in a file, its frames to be unpacked as they play; throws Engine::ReplayError, naming
// the file, when it cannot be read or played.
Engine::StreamedReplay ReadReplayFile(const std::filesystem::path& file);
// Only its start and summary (Engine::DecodeReplayStart), with the same checks.
Engine::Replay ReadReplayStart(const std::filesystem::path& file);
// Writes the replay beside the others as "run-<UTC time>.hdreplay", through a temporary file so
// that a half-written one is never left, in place of its live copy; gives the file, or logs why
// not and gives none.
std::filesystem::path KeepReplay(const std::filesystem::path& dataDir, const Engine::Replay& start,
                                 const Engine::ReplayFrameWriter& frames,
                                 std::chrono::system_clock::time_point startedAt);

// The replay of the run so far, written beside the others as "run-<UTC time>.hdreplay.live" until
// the run ends (KeepReplay), so that a run that never ends (a crash, a power cut) leaves it.
void KeepLiveReplay(const std::filesystem::path& dataDir, const Engine::Replay& start,
                    const Engine::ReplayFrameWriter& frames, std::chrono::system_clock::time_point startedAt);
// The live replays of runs that never ended become their replays, each also kept beside the log
// (KeepReplayOfAnError), with a warning in the log.
void RecoverUnendedReplays(const std::filesystem::path& dataDir);

// How many of the levels last played keep their replays.
inline constexpr int kLevelsKept = 20;

// What a run came to, as its replay keeps it for PruneReplays' choice and the menu's Watch list.
std::vector<Engine::ReplayStoredValue> ReplaySummary(int results, int mostBlocksInAWin,
                                                     const std::vector<PlayedLevel>& levels);
// The levels a replay's summary lists; one it cannot read is left out.
std::vector<PlayedLevel> PlayedLevelsOf(const Engine::Replay& replay);

// Leaves in the folder the replays of the last kLevelsKept levels played (the newest runs with a
// result, until they hold that many), the newest run whatever it holds, and the player's best: the
// run of the win that broke the most blocks. Half-written files go too; one that cannot be read is
// left as it is.
void PruneReplays(const std::filesystem::path& dataDir);

// How many replays of runs that wrote an error line stay beside the log.
inline constexpr std::size_t kErrorReplaysKept = 5;

// A run that wrote an error line, or never ended, keeps its replay beside the log as
// "error-<its time>.hdreplay", whatever becomes of the others, and says why and where in the log;
// the oldest past kErrorReplaysKept go.
void KeepReplayOfAnError(const std::filesystem::path& dataDir, const std::filesystem::path& replay,
                         std::string_view why);
