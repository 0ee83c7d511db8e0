#include "app/replay_files.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/log.h"

namespace {

constexpr const char* kDebugLevel = "debugLevel";
constexpr const char* kRivals = "rivals";
constexpr const char* kReducedMotionWish = "reducedMotionWish";

}  // namespace

Engine::Replay ReadReplayFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) throw Engine::ReplayError(fmt::format("the replay {} cannot be read", file.string()));
  try {
    return Engine::DecodeReplay(bytes);
  } catch (const Engine::ReplayError& error) {
    throw Engine::ReplayError(fmt::format("the replay {} cannot be played: {}", file.string(), error.what()));
  }
}

std::filesystem::path KeepReplay(const std::filesystem::path& dataDir, const Engine::Replay& start,
                                 const Engine::ReplayFrameWriter& frames,
                                 std::chrono::system_clock::time_point startedAt) {
  const std::filesystem::path folder = dataDir / kReplayFolder;
  const std::filesystem::path file =
      folder / fmt::format("run-{:%Y%m%d-%H%M%S}.hdreplay", std::chrono::floor<std::chrono::milliseconds>(startedAt));
  const std::filesystem::path partial = file.string() + ".part";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << Engine::EncodeReplay(start, frames);
    out.close();
    if (!out) error = std::make_error_code(std::errc::io_error);
  }
  if (!error) std::filesystem::rename(partial, file, error);
  if (error) {
    Engine::Log::Warning(fmt::format("This run's replay cannot be kept in {}: {}", folder.string(), error.message()));
    std::filesystem::remove(partial, error);
    return {};
  }
  return file;
}

std::vector<Engine::ReplayStoredValue> ReplayOptions(const GameSceneOptions& options) {
  std::vector<Engine::ReplayStoredValue> values;
  if (options.debugMode) values.push_back({kDebugLevel, options.debugLevel, {}});
  if (options.usernamesText) values.push_back({kRivals, {}, *options.usernamesText});
  if (options.reducedMotionUnlessSet) values.push_back({kReducedMotionWish, 1, {}});
  return values;
}

GameSceneOptions SceneOptionsOf(const Engine::Replay& replay) {
  GameSceneOptions options;
  for (const Engine::ReplayStoredValue& value : replay.options) {
    if (value.key == kDebugLevel && value.number) {
      options.debugMode = true;
      options.debugLevel = *value.number;
    } else if (value.key == kRivals && value.text) {
      options.usernamesText = *value.text;
    } else if (value.key == kReducedMotionWish && value.number) {
      options.reducedMotionUnlessSet = *value.number != 0;
    }
  }
  return options;
}
