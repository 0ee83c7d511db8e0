#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "analytics/analytics_sdks.h"
#include "analytics/event_log.h"
#include "analytics/level_length_timer.h"
#include "analytics/local_facebook_sdk.h"
#include "analytics/local_publisher_sdk.h"
#include "analytics/sqlite_event_log.h"
#include "app/asset_directory.h"
#include "app/command_line.h"
#include "app/data_directory.h"
#include "app/data_directory_lock.h"
#include "app/file_url.h"
#include "app/game_store.h"
#include "app/haptic_counter.h"
#include "app/headless_session.h"
#include "app/replay_files.h"
#include "app/run_report.h"
#include "app/stats_command.h"
#include "app/stop_signals.h"
#include "app/touch_script.h"
#include "app/watch_choices.h"
#include "app/window_run.h"
#include "engine/application.h"
#include "engine/audio_output.h"
#include "engine/front_end.h"
#include "engine/haptics.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/replay_recorder.h"
#include "engine/scene.h"
#include "engine/sqlite_store.h"
#include "platform/al/openal_audio.h"
#include "platform/sdl/sdl_window.h"
#include "scene/game_scene.h"
#include "scene/replay_start.h"
#include "scene/scene_values.h"
#include "scene/sound_clips.h"
#include "scene/version.h"

namespace {

constexpr int kDefaultFrames = 1200;

// The folder of the files shipped with the game.
std::filesystem::path ShippedData() {
  std::error_code noProgramFile;  // then the source tree's copy is read
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", noProgramFile);
  return AssetDirectory(program, HUEDROP_SOURCE_DATA_DIR);
}

// The rivals' names shipped with the game; without them the menu shows no rivals.
std::optional<std::string> ReadUsernames() {
  const std::filesystem::path file = ShippedData() / "usernames.txt";
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    Engine::Log::Warning(
        fmt::format("The rivals' names cannot be read from {}; the menu shows no rivals", file.string()));
    return std::nullopt;
  }
  return text;
}

// The events the local analytics SDKs keep: in the game's file when it can be written, else in
// memory.
std::unique_ptr<Analytics::EventLog> OpenEventLog(const GameStore& store) {
  if (Engine::SqliteStore* file = store.WritableFile()) {
    try {
      return std::make_unique<Analytics::SqliteEventLog>(file->Connection());
    } catch (const Engine::StoreError& error) {
      Engine::Log::Error(fmt::format("{}; analytics events of this run are not kept", error.what()));
    }
  }
  return std::make_unique<Analytics::MemoryEventLog>();
}

// Says in one line (and in a message box for a window) that another game has the folder.
int RefuseDataDirectoryInUse(const std::filesystem::path& dataDir, bool window) {
  const std::string folder = std::filesystem::absolute(dataDir).string();
  std::fprintf(stderr,
               "huedrop: Huedrop is already running on %s (another window or process has this saved game open); "
               "close it first, or use --data-dir for another folder\n",
               folder.c_str());
  // The box does not wrap its lines.
  if (window) {
    Sdl::ShowMessage("Huedrop is already running",
                     fmt::format("Huedrop is already running on\n{}\n\nAnother window or process has this saved game "
                                 "open.\nClose it first, or use --data-dir for another folder.",
                                 folder));
  }
  return kExitDataDirectoryInUse;
}

// A report that cannot be written is named before the run, not after it. The trial leaves no
// file behind, and an existing one is opened without waiting, for a named pipe with no reader.
bool ReportCanBeWritten(const std::filesystem::path& report) {
  const char* file = report.c_str();
  int probe = ::open(file, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  const bool created = probe >= 0;
  if (!created && errno == EEXIST) probe = ::open(file, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (probe < 0) {
    std::fprintf(stderr, "huedrop: the report %s cannot be written: %s\n", file, std::strerror(errno));
    return false;
  }
  ::close(probe);
  if (created) ::unlink(file);
  return true;
}

// What every run of this process plays with.
struct RunContext {
  const CommandLine& options;
  const std::filesystem::path& dataDir;
  const Engine::Replay* replay;  // the start of the replay played, if one is
  Engine::MemoryStore& replayStore;
  GameStore* saved;  // none for a replay
  HapticCounter& haptics;
  Engine::RecordingAudio& audio;
  Engine::AudioOutput& output;
  GameWindow* window;  // none headless
  bool offersWatching;
};

// How a run ended: its report, read from its scene as it ends, and the kept level the player chose
// to watch, if they did.
struct RunEnd {
  std::string report;
  std::optional<WatchChoice> watch;
};

// One run, from its scene's build to its end, with its replay kept.
RunEnd PlayRun(const RunContext& context, const HeadlessSession::Settings& settings, std::uint64_t seed) {
  RunEnd ended;
  Engine::Random::InitState(seed);
  std::optional<Engine::FirstReadStore> recordedStore;
  if (context.saved) recordedStore.emplace(context.saved->Store());
  Engine::KeyValueStore& store =
      context.replay ? static_cast<Engine::KeyValueStore&>(context.replayStore) : *recordedStore;
  const auto startedAt = std::chrono::system_clock::now();
  const int errorsBefore = Engine::Log::ErrorCount();
  Engine::Scene scene(Engine::SceneServices{store, context.haptics, context.output});
  GameSceneOptions sceneOptions;
  if (context.replay) {
    sceneOptions = SceneOptionsOf(*context.replay);
  } else {
    if (context.options.level) sceneOptions = AtDebugLevel(*context.options.level);
    sceneOptions.usernamesText = ReadUsernames();
  }
  // A key is a setting of the player's machine, never part of the game (nor of its replays).
  if (const char* key = std::getenv("HUEDROP_APPSFLYER_DEV_KEY")) sceneOptions.appsFlyerDevKey = key;
  std::vector<WatchChoice> watchable;
  std::optional<std::size_t> chosen;
  if (context.offersWatching) {
    watchable = WatchChoices(context.dataDir);
    sceneOptions.watchable = WatchLabels(watchable);
    sceneOptions.watch = [&chosen](std::size_t choice) { chosen = choice; };
  }
  BuildGameScene(scene, sceneOptions);
  // The window draws each frame; a headless run draws nothing.
  Engine::FrontEnd host(scene, context.window ? context.window->Drawing(scene) : Engine::FrontEnd::Draw{});
  // Every run records as it plays, and keeps what it has every few seconds of play in case it
  // never ends; a replay is not recorded again.
  const auto startOfRun = [&] { return ReplayStart(seed, sceneOptions, recordedStore->FirstValues()); };
  Engine::ReplayRecorder recorder;
  if (!context.replay) {
    host.Record(&recorder);
    recorder.KeepEvery(kLiveReplayFrames, [&, lastKept = std::chrono::steady_clock::time_point{}](
                                              const Engine::ReplayFrameWriter& frames) mutable {
      // A headless run plays far faster than the clock: it is copied as often as a window's is.
      const auto now = std::chrono::steady_clock::now();
      if (now - lastKept < kLiveReplayInterval) return;
      lastKept = now;
      KeepLiveReplay(context.dataDir, startOfRun(), frames, startedAt);
    });
  }
  HeadlessSession run(host, settings);
  if (context.window) {
    context.window->Run(host, run, [&chosen] { return chosen.has_value(); });
  } else {
    run.Run();
  }
  KeepProgressOnClose(scene);
  if (const int signal = StopSignal()) Engine::Log::Info(fmt::format("Stopped by SIG{}", sigabbrev_np(signal)));
  if (!context.replay) {
    Engine::Replay start = startOfRun();
    start.summary = run.Levels().Summary();
    const std::filesystem::path kept = KeepReplay(context.dataDir, start, recorder.Frames(), startedAt);
    if (!kept.empty()) {
      if (Engine::Log::ErrorCount() > errorsBefore) {
        KeepReplayOfAnError(context.dataDir, kept, "This run wrote an error");
      }
      PruneReplays(context.dataDir);
    }
  }
  ended.report = RunReportJson(
      RunReport{run.Frames(), seed, run.Levels().State(), run.Levels().DestroyedBlocks(), run.Levels().Wins(),
                run.Levels().Losses(), context.audio.PlayCounts(), context.haptics.Counts(), run.FrameMicros(),
                run.Levels().PlayerStartY(), run.Memory(), run.LongestWithoutResultSeconds(),
                context.saved ? context.saved->Store().FailedSaves() : 0, run.FastestDescent()});
  if (chosen && StopSignal() == 0) ended.watch = watchable[*chosen];
  return ended;
}

int Run(const CommandLine& options) {
  if (options.stats) {
    // Looking creates nothing: no folder, no file.
    const StatsOutput stats = StatsFor(options.dataDir ? *options.dataDir : DefaultDataDirectory());
    std::fputs(stats.text.c_str(), stats.exitCode == 0 ? stdout : stderr);
    return stats.exitCode;
  }

  if (options.report && !ReportCanBeWritten(*options.report)) return 2;

  // A bad script or replay stops the run before anything else happens.
  std::vector<ScriptedTouch> touches;
  if (options.touches) touches = ReadTouchScript(*options.touches);
  std::optional<Engine::StreamedReplay> replay;
  if (options.replay) replay = ReadReplayFile(*options.replay);
  // Another version of the game may play the same input otherwise: it is played, and said.
  if (replay && replay->start.gameVersion != kHuedropVersion) {
    std::fprintf(stderr, "huedrop: %s was recorded by Huedrop %s; this is %s, which may play it differently\n",
                 options.replay->c_str(), replay->start.gameVersion.c_str(), kHuedropVersion);
  }

  // A replay plays in memory: nothing of the player's folder is read or written, not even the log.
  const std::filesystem::path dataDir = ResolveDataDirectory(options.dataDir);
  std::unique_ptr<DataDirectoryLock> lock;
  if (!replay) {
    // A second game on the folder touches nothing of it, not even the log.
    lock = DataDirectoryLock::Take(dataDir);
    if (!lock) return RefuseDataDirectoryInUse(dataDir, !options.headless && !options.screenshot);
  }
  CatchStopSignals();
  StartMakingGameSoundClips();
  if (!replay) {
    Engine::LogOptions logOptions;
    logOptions.file = dataDir / kLogFile;
    Engine::Log::Configure(logOptions);
  }
  // The window opens first, so that the window system and the GL driver start up while the
  // sounds are synthesised.
  std::unique_ptr<GameWindow> window;
  if (!options.headless) {
    window = GameWindow::Open(WindowRunSettings{options.windowWidth, options.windowHeight, options.screenshot});
    if (!window) return 3;
  }

  // The run reads and writes the saved game through a store that notes what it first found, the
  // start of its replay; a replay plays on what its run found.
  std::optional<GameStore> saved;
  Engine::MemoryStore replayStore;
  if (replay) {
    Engine::LoadReplayStart(replayStore, replay->start.start);
  } else {
    saved.emplace(dataDir / kStoreFile, options.level.has_value());
  }
  const std::unique_ptr<Analytics::EventLog> events =
      saved ? OpenEventLog(*saved) : std::make_unique<Analytics::MemoryEventLog>();
  Analytics::LocalPublisherSdk publisher(*events, [] { return Vantor::Scripts::Statlane::LevelLengthTimer::Value; });
  Analytics::LocalFacebookSdk facebook(*events);
  const Analytics::Sdks::Installation sdks({.publisher = &publisher, .facebook = &facebook});
  HapticCounter haptics;
  Engine::RecordingAudio audio;
  // Sound for real in the window (silent, with one warning, without a device); counted headless.
  // Screenshot runs stay silent too, so that they never wait on a sound device.
  std::unique_ptr<OpenAl::OpenAlAudio> speakers;
  if (!options.headless && !options.screenshot) speakers = OpenAl::OpenAlAudio::Open();
  Engine::AudioOutput& output = speakers ? static_cast<Engine::AudioOutput&>(*speakers) : audio;
  // The privacy page is the game's own, opened in the browser from the data installed with it.
  const Engine::Application::ShippedPageInstallation privacyPage(
      SceneValues::kPrivacyPolicyUrl, FileUrl(ShippedData() / SceneValues::kPrivacyPolicyUrl));
  if (!replay) RecoverUnendedReplays(dataDir);

  HeadlessSession::Settings session;
  session.levels = options.levels;
  // A player's window stays open until it is closed; runs without a person stop by themselves.
  const bool playerWindow = !options.headless && !options.screenshot;
  // A run to a number of results goes on while the game does (the session stops one that stands
  // still): a tall tower takes many minutes.
  // A replay runs to its last frame.
  session.frames = options.frames                               ? *options.frames
                   : (options.levels || playerWindow || replay) ? INT32_MAX
                                                                : kDefaultFrames;
  session.touches = std::move(touches);
  session.autoplay = options.autoplay;
  if (options.frameTime) session.frameTime = *options.frameTime;
  if (replay) session.replay = std::move(replay->frames);

  // The player's window offers the kept levels to watch again. Watching one ends the run: the
  // player's game is built again after it, on its menu, as a run of its own with its own replay.
  const bool offersWatching = playerWindow && !replay && !options.level;
  std::uint64_t seed = replay ? replay->start.seed : options.seed ? *options.seed : std::random_device{}();
  const RunContext context{options,
                           dataDir,
                           replay ? &replay->start : nullptr,
                           replayStore,
                           saved ? &*saved : nullptr,
                           haptics,
                           audio,
                           output,
                           window.get(),
                           offersWatching};
  std::string report;
  for (;;) {
    // The player's scene is gone before a watched one is built: the game's objects are one set.
    const RunEnd ended = PlayRun(context, session, seed);
    report = ended.report;  // of the last run
    if (!ended.watch || !window->WatchLevel(*ended.watch, output) || StopSignal() != 0) break;
    // The touches and the autoplayer were the first run's; the game goes on as the player's, each
    // run to the frames or results asked for.
    session.touches.clear();
    session.autoplay = false;
    seed = std::random_device{}();
  }
  if (options.report) {
    // A full disk shows only once the text leaves the stream's buffer, at close.
    std::ofstream file(*options.report);
    file << report << '\n';
    file.close();
    if (!file) {
      std::fprintf(stderr, "huedrop: the report %s cannot be written: %s\n", options.report->c_str(),
                   std::strerror(errno));
      return 1;
    }
  }
  Engine::Log::Flush();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  try {
    return Run(*parsed.options);
  } catch (const TouchScriptError& error) {
    std::fprintf(stderr, "huedrop: %s\n", error.what());
    return 2;
  } catch (const Engine::ReplayError& error) {
    std::fprintf(stderr, "huedrop: %s\n", error.what());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "huedrop: %s\n", error.what());
    return 1;
  }
}
