/*
 * Stores the replays of runs as files and reads them back. While a run goes on, its live copy is
 * rewritten beside the name its finished replay will take; keeping the finished one removes that
 * copy, and a copy still there at a later start is renamed into a replay. Both names are built
 * from the run's start time, so one run must pass the same `startedAt` throughout. The summary
 * written as keyed values is what pruning and the list of played levels read later, so writer and
 * readers must change together.
 */
#include "app/replay_files.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/log.h"

namespace {

constexpr const char* kResults = "results";
constexpr const char* kMostBlocksInAWin = "mostBlocksInAWin";
// A level of the run: "<level> won|lost <blocks> <frame play began> <frame of the result>".
constexpr const char* kPlayedLevel = "level";
constexpr std::string_view kReplayExtension = ".hdreplay";
// The replay of a run still going, rewritten every few seconds of play.
constexpr std::string_view kLiveExtension = ".live";

// The first entry with this key and a number counts. A replay without one gives 0, so pruning
// treats it as a run with no results.
int SummaryFigure(const Engine::Replay& replay, const char* name) {
  for (const Engine::ReplayStoredValue& value : replay.summary) {
    if (value.key == name && value.number) return *value.number;
  }
  return 0;
}

}  // namespace

namespace {

// The decoder sees the bytes through a view of a local string, so what it returns must not point
// into them. Its errors are thrown again with the file's name added.
template <class Decoded>
Decoded Read(const std::filesystem::path& file, Decoded (*decode)(std::string_view)) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The iterators read the buffer directly and leave the stream's own state alone, so a failed
  // open is what shows here.
  if (!in && !in.eof()) throw Engine::ReplayError(fmt::format("the replay {} cannot be read", file.string()));
  try {
    return decode(bytes);
  } catch (const Engine::ReplayError& error) {
    throw Engine::ReplayError(fmt::format("the replay {} cannot be played: {}", file.string(), error.what()));
  }
}

}  // namespace

Engine::StreamedReplay ReadReplayFile(const std::filesystem::path& file) {
  return Read(file, &Engine::DecodeReplayStreamed);
}

Engine::Replay ReadReplayStart(const std::filesystem::path& file) { return Read(file, &Engine::DecodeReplayStart); }

namespace {

std::filesystem::path ReplayFile(const std::filesystem::path& dataDir,
                                 std::chrono::system_clock::time_point startedAt) {
  // To the millisecond: two runs begun in one second (a run, then a watched level's end) are two.
  const auto second = std::chrono::floor<std::chrono::seconds>(startedAt);
  // Flooring to the second leaves a remainder of 0 to 999, even for times before the epoch. Three
  // fixed digits keep name order equal to time order, which PruneReplays sorts by: 14:05:09 and 7
  // ms ends in "-140509.007.hdreplay".
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(startedAt - second).count();
  return dataDir / kReplayFolder / fmt::format("run-{:%Y%m%d-%H%M%S}.{:03d}{}", second, millis, kReplayExtension);
}

// The suffix goes after the whole name, so cutting it off gives back the replay's name, and the
// file's extension is no longer the one PruneReplays looks for.
std::filesystem::path LiveFile(const std::filesystem::path& replay) { return replay.string().append(kLiveExtension); }

// The replay written whole to `file` through a temporary file, so that a half-written one is never
// left; false, with why, when it cannot be.
bool WriteWhole(const std::filesystem::path& file, const std::string& bytes, std::error_code& error) {
  // In the same folder as the target, so that the rename stays within one file system and replaces
  // the old file in one step.
  const std::filesystem::path partial = file.string() + ".part";
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return false;
  {
    // Cleared first, so that an older failure's number is not taken for the reason of this open.
    errno = 0;
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) {
      // The stream keeps no reason of its own: the open that failed left it in errno, which
      // says what the player can mend (a read-only folder, a full disk).
      error = std::error_code(errno != 0 ? errno : EIO, std::generic_category());
      return false;
    }
    out << bytes;
    // Closing pushes out the buffered bytes, so a full disk shows here, before the rename, and an
    // earlier file of that name stays as it was.
    out.close();
    if (!out) error = std::make_error_code(std::errc::io_error);
  }
  if (!error) std::filesystem::rename(partial, file, error);
  if (!error) return true;
  // A code of its own, so that the clean-up does not overwrite the reason the caller reports.
  std::error_code ignored;
  std::filesystem::remove(partial, ignored);
  return false;
}

}  // namespace

std::filesystem::path KeepReplay(const std::filesystem::path& dataDir, const Engine::Replay& start,
                                 const Engine::ReplayFrameWriter& frames,
                                 std::chrono::system_clock::time_point startedAt) {
  const std::filesystem::path file = ReplayFile(dataDir, startedAt);
  std::error_code error;
  if (!WriteWhole(file, Engine::EncodeReplay(start, frames), error)) {
    Engine::Log::Warning(
        fmt::format("This run's replay cannot be kept in {}: {}", file.parent_path().string(), error.message()));
    // The empty path tells the caller nothing was kept. The live copy is left in place, for
    // RecoverUnendedReplays to find.
    return {};
  }
  std::filesystem::remove(LiveFile(file), error);
  return file;
}

void KeepLiveReplay(const std::filesystem::path& dataDir, const Engine::Replay& start,
                    const Engine::ReplayFrameWriter& frames, std::chrono::system_clock::time_point startedAt) {
  std::error_code error;
  // Tried again at the next; the replay at the end says what fails.
  WriteWhole(LiveFile(ReplayFile(dataDir, startedAt)), Engine::EncodeReplay(start, frames), error);
}

void RecoverUnendedReplays(const std::filesystem::path& dataDir) {
  std::error_code error;
  // With no folder yet, the error code form yields an empty loop instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(dataDir / kReplayFolder, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(kLiveExtension)) continue;
    const std::filesystem::path replay =
        entry.path().parent_path() / name.substr(0, name.size() - kLiveExtension.size());
    std::error_code moved;
    std::filesystem::rename(entry.path(), replay, moved);
    // The live copy keeps its name, so the next start tries it again.
    if (moved) continue;
    KeepReplayOfAnError(dataDir, replay, "An earlier run did not end (a crash or a power cut?)");
  }
}

std::vector<Engine::ReplayStoredValue> ReplaySummary(int results, int mostBlocksInAWin,
                                                     const std::vector<PlayedLevel>& levels) {
  std::vector<Engine::ReplayStoredValue> summary{{kResults, results, {}}, {kMostBlocksInAWin, mostBlocksInAWin, {}}};
  for (const PlayedLevel& level : levels) {
    // Each level adds an entry under the same key, in play order. Level 12 won with 340 blocks,
    // from frame 900 to 2500, becomes "12 won 340 900 2500".
    summary.push_back({kPlayedLevel,
                       {},
                       fmt::format("{} {} {} {} {}", level.level, level.won ? "won" : "lost", level.blocks,
                                   level.playFrom, level.resultAt)});
  }
  return summary;
}

namespace {

// The next number of a text of them parted by single spaces, or none.
template <class Number>
bool ReadNumber(std::string_view& text, Number& number) {
  // Parsing stops at the first character that is not part of the number; no digits, or a value too
  // large for the type, is a failure. Only one space is dropped after it, so a second one makes
  // the next read fail.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{}) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  if (text.starts_with(' ')) text.remove_prefix(1);
  return true;
}

std::optional<PlayedLevel> ReadPlayedLevel(std::string_view text) {
  PlayedLevel level;
  if (!ReadNumber(text, level.level)) return std::nullopt;
  if (text.starts_with("won ")) {
    level.won = true;
  } else if (!text.starts_with("lost ")) {
    return std::nullopt;
  }
  // The lengths of "won " and "lost ", with their spaces.
  text.remove_prefix(level.won ? 4 : 5);
  // Leftover text or a result before the play's beginning refuses the whole entry, so callers can
  // rely on `playFrom` <= `resultAt`.
  if (!ReadNumber(text, level.blocks) || !ReadNumber(text, level.playFrom) || !ReadNumber(text, level.resultAt) ||
      !text.empty() || level.playFrom > level.resultAt) {
    return std::nullopt;
  }
  return level;
}

}  // namespace

std::vector<PlayedLevel> PlayedLevelsOf(const Engine::Replay& replay) {
  std::vector<PlayedLevel> levels;
  for (const Engine::ReplayStoredValue& value : replay.summary) {
    if (value.key != kPlayedLevel || !value.text) continue;
    // An entry that does not parse is passed over and the others still count.
    if (const std::optional<PlayedLevel> level = ReadPlayedLevel(*value.text)) levels.push_back(*level);
  }
  return levels;
}

void PruneReplays(const std::filesystem::path& dataDir) {
  struct Kept {
    std::filesystem::path file;
    int results = 0;
    int mostBlocksInAWin = 0;
  };
  std::vector<Kept> runs;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir / kReplayFolder, error)) {
    const std::filesystem::path& file = entry.path();
    // Left by a write that was cut short: PlayRun calls this only after its own replay is written.
    if (file.string().ends_with(".part")) {
      std::filesystem::remove(file, error);
      continue;
    }
    if (file.extension() != kReplayExtension) continue;
    try {
      // Their figures are all the choice needs.
      const Engine::Replay replay = ReadReplayStart(file);
      runs.push_back({file, SummaryFigure(replay, kResults), SummaryFigure(replay, kMostBlocksInAWin)});
    } catch (const Engine::ReplayError&) {
      // Not ours to judge: it stays.
    }
  }
  // Their names begin with the time they started: the newest last.
  std::sort(runs.begin(), runs.end(), [](const Kept& a, const Kept& b) { return a.file < b.file; });
  // Of equals, the newest: the first found from the newest end.
  const auto best = std::max_element(
      runs.rbegin(), runs.rend(), [](const Kept& a, const Kept& b) { return a.mostBlocksInAWin < b.mostBlocksInAWin; });
  int levels = 0;
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    const bool newest = run == runs.rbegin();
    // Tested before this run's results are added, so the run that crosses the limit is kept whole.
    // With a limit of 10 and results 4, 0, 7, 3 from the newest, the 4 and the 7 stay (total 11);
    // the 0 and the 3 go, unless one is the best.
    const bool recent = run->results > 0 && levels < kLevelsKept;
    levels += run->results;
    if (newest || recent || (best != runs.rend() && run->file == best->file && best->mostBlocksInAWin > 0)) continue;
    std::filesystem::remove(run->file, error);
  }
}

void KeepReplayOfAnError(const std::filesystem::path& dataDir, const std::filesystem::path& replay,
                         std::string_view why) {
  std::string name = replay.filename().string();
  // Keeping the time part lets the sort below put the oldest first.
  if (name.starts_with("run-")) name = "error-" + name.substr(4);
  std::error_code error;
  // The copy lies in the data folder itself, outside the replay folder, so PruneReplays does not
  // reach it.
  std::filesystem::copy_file(replay, dataDir / name, std::filesystem::copy_options::overwrite_existing, error);
  if (error) {
    Engine::Log::Warning(
        fmt::format("The replay of this run's error cannot be kept in {}: {}", dataDir.string(), error.message()));
    return;
  }
  Engine::Log::Info(fmt::format("{}; its replay is kept as {}", why, (dataDir / name).string()));
  std::vector<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir, error)) {
    const std::string file = entry.path().filename().string();
    if (file.starts_with("error-") && file.ends_with(kReplayExtension)) kept.push_back(entry.path());
  }
  std::sort(kept.begin(), kept.end());
  // Added on the left because the sizes are unsigned: with 2 files and a limit of 5, 2 - 5 would
  // wrap to a huge count, while 0 + 5 < 2 simply ends the loop.
  for (std::size_t i = 0; i + kErrorReplaysKept < kept.size(); ++i) std::filesystem::remove(kept[i], error);
}
