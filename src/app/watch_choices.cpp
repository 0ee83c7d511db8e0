/*
 * Builds the menu's list of levels to watch again. Replay files are sorted by name and their
 * levels gathered oldest first; from that one list come the best win and then the latest levels,
 * walked backwards. Labels stay empty until a level is chosen.
 */
#include "app/watch_choices.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <system_error>

#include "app/replay_files.h"

std::vector<WatchChoice> WatchChoices(const std::filesystem::path& dataDir) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir / kReplayFolder, error)) {
    // A live copy ends in ".hdreplay.live", so its extension is ".live" and it is passed over.
    if (entry.path().extension() == ".hdreplay") files.push_back(entry.path());
  }
  // Their names begin with the time they started: the newest last.
  std::sort(files.begin(), files.end());
  std::vector<WatchChoice> played;  // the oldest first
  for (const std::filesystem::path& file : files) {
    try {
      for (const PlayedLevel& level : PlayedLevelsOf(ReadReplayStart(file))) played.push_back({"", file, level});
    } catch (const Engine::ReplayError&) {
      // Not one to offer.
    }
  }
  std::vector<WatchChoice> choices;
  const auto best = std::max_element(played.begin(), played.end(), [](const WatchChoice& a, const WatchChoice& b) {
    return !a.level.won || (b.level.won && a.level.blocks <= b.level.blocks);  // of equals, the newest
  });
  // With levels but no win, max_element still points at a lost one, so the win is tested too.
  const bool hasBest = best != played.end() && best->level.won;
  if (hasBest) {
    choices.push_back(*best);
    choices.back().label = fmt::format("BEST: LEVEL {}, {} BLOCKS", best->level.level, best->level.blocks);
  }
  // The best does not use up a recent place: five are offered without it, six with it.
  const std::size_t offered = kRecentLevelsOffered + (hasBest ? 1 : 0);
  for (auto level = played.rbegin(); level != played.rend() && choices.size() < offered; ++level) {
    // A reverse iterator's base is one past its element, so the step back gives the element
    // itself, and the best is not listed twice.
    if (hasBest && std::prev(level.base()) == best) continue;
    choices.push_back(*level);
    choices.back().label = fmt::format("LEVEL {} {}", level->level.level, level->level.won ? "WON" : "FAILED");
  }
  return choices;
}

std::vector<std::string> WatchLabels(const std::vector<WatchChoice>& choices) {
  std::vector<std::string> labels;
  for (const WatchChoice& choice : choices) labels.push_back(choice.label);
  return labels;
}
