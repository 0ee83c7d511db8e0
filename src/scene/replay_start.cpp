/*
 * Turns scene options into a replay's keyed entries and such entries back into options. An option
 * that is off or absent writes no entry, and reading then leaves its default.
 */
#include "scene/replay_start.h"

#include <utility>

#include "scene/version.h"

namespace {

// Replays carry these keys, so renaming one would make SceneOptionsOf pass over the entries
// recorded under the old name.
constexpr const char* kDebugLevel = "debugLevel";
constexpr const char* kRivals = "rivals";
constexpr const char* kReducedMotionWish = "reducedMotionWish";
constexpr const char* kWatchable = "watchable";

}  // namespace

Engine::Replay ReplayStart(std::uint64_t seed, const GameSceneOptions& options,
                           std::vector<Engine::ReplayStoredValue> firstValues) {
  Engine::Replay start;
  start.gameVersion = kHuedropVersion;
  start.seed = seed;
  // The key's presence turns debug mode back on, so level 0 survives too.
  if (options.debugMode) start.options.push_back({kDebugLevel, options.debugLevel, {}});
  if (options.usernamesText) start.options.push_back({kRivals, {}, *options.usernamesText});
  if (options.reducedMotionUnlessSet) start.options.push_back({kReducedMotionWish, 1, {}});
  // The key repeats, once per label; reading appends them in the same order.
  for (const std::string& label : options.watchable) start.options.push_back({kWatchable, {}, label});
  start.start = std::move(firstValues);
  return start;
}

GameSceneOptions SceneOptionsOf(const Engine::Replay& replay) {
  GameSceneOptions options;
  // Entries with an unknown key, or without the kind of value their key needs, are skipped.
  for (const Engine::ReplayStoredValue& value : replay.options) {
    if (value.key == kDebugLevel && value.number) {
      options.debugMode = true;
      options.debugLevel = *value.number;
    } else if (value.key == kRivals && value.text) {
      options.usernamesText = *value.text;
    } else if (value.key == kReducedMotionWish && value.number) {
      options.reducedMotionUnlessSet = *value.number != 0;
    } else if (value.key == kWatchable && value.text) {
      options.watchable.push_back(*value.text);
    }
  }
  return options;
}
