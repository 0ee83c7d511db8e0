// The browser front end: a WebGL2 canvas, touch, mouse, keys and gamepads, emscripten's OpenAL,
// localStorage, and the runs it records kept in IndexedDB (kept_runs.h).
// The page lets the game run in one tab at a time (index.html), so that two tabs never save over
// each other. A WebGL context the browser takes back (a phone short of memory, a GPU reset) is
// drawn on again once the browser restores it, the game standing still meanwhile.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/analytics_sdks.h"
#include "analytics/event_log.h"
#include "analytics/level_length_timer.h"
#include "analytics/local_facebook_sdk.h"
#include "analytics/local_publisher_sdk.h"
#include "app/level_notes.h"
#include "app/level_watch.h"
#include "app/replay_files.h"
#include "app/watch_choices.h"
#include "engine/application.h"
#include "engine/audio_output.h"
#include "engine/front_end.h"
#include "engine/gamepads.h"
#include "engine/haptics.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/replay.h"
#include "engine/replay_pace.h"
#include "engine/replay_recorder.h"
#include "engine/saving_store.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui/focus_navigator.h"
#include "game/game_controller.h"
#include "game/player_controller.h"
#include "game/static_manager.h"
#include "platform/al/openal_audio.h"
#include "platform/gl/font_atlas.h"
#include "platform/gl/gl_renderer.h"
#include "platform/web/kept_runs.h"
#include "platform/web/local_storage_store.h"
#include "platform/web/web_haptics.h"
#include "presentation/settings_screen.h"
#include "scene/game_scene.h"
#include "scene/replay_start.h"
#include "scene/scene_values.h"

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kFontFile = "/assets/DejaVuSans-Bold.ttf";
constexpr const char* kUsernamesFile = "/assets/usernames.txt";
// A frame longer than this (a tab in the background) is taken as this long.
constexpr double kLongestFrameSeconds = 0.1;
// A phone's third device pixel per CSS pixel costs half the frame rate on a software renderer and
// shows next to nothing: the drawing buffer stops at two.
constexpr double kMostPixelsPerCssPixel = 2.0;

// The bodies below are JavaScript, which the formatter would break.
// clang-format off
EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

// Phones start audio suspended until a touch; every touch resumes it.
EM_JS(void, ResumeAudio, (), {
  if (typeof AL !== "undefined" && AL.currentCtx && AL.currentCtx.audioCtx &&
      AL.currentCtx.audioCtx.state !== "running") {
    AL.currentCtx.audioCtx.resume();
  }
});

// The last frames' cost in milliseconds, and how many frames the game has played, kept on the
// page for whoever measures it.
EM_JS(void, RecordFrameCost, (double milliseconds), {
  const costs = window.huedropFrameCosts || (window.huedropFrameCosts = []);
  costs.push(milliseconds);
  if (costs.length > 2000) costs.shift();
  window.huedropFramesPlayed = (window.huedropFramesPlayed || 0) + 1;
});
// Where the game stands, kept on the page as the frames are, for whoever checks it: the level,
// whether it is in play, the blocks broken on its tower, the fingers (the mouse's button among
// them) it holds down, whether one of them holds the character down, its game time, which
// stands still while it is paused, whether its motion is reduced, and the control the keys' ring
// shows around ("" while it shows none), what plays in place of the player's game ("playing" or
// "played" for a replay the page was given, "watching" for a kept level), and how many kept levels
// the menu offers to watch.
EM_JS(void, RecordPlay, (int level, int inPlay, int blocksBroken, int fingersDown, int heldDown, double gameSeconds,
                         int reducedMotion, const char* focused, const char* replay, int watchable), {
  window.huedropPlay = { level: level, status: inPlay ? "ride" : "menu", blocksBroken: blocksBroken,
                         fingersDown: fingersDown, heldDown: heldDown !== 0, gameSeconds: gameSeconds,
                         reducedMotion: reducedMotion !== 0, focused: UTF8ToString(focused),
                         replay: UTF8ToString(replay), watchable: watchable };
});
// The visit's replay as the page last asked for it, a copy of its bytes.
EM_JS(void, GiveReplay, (const char* bytes, int size), { window.huedropLastReplay = HEAPU8.slice(bytes, bytes + size); });
// The page's way to its replays: huedropReplay() gives the visit's so far as bytes,
// huedropPlayReplay(bytes) plays one from the next frame (false, with the reason in the console,
// for bytes that are no replay it can play); those pass through a file of the runtime's memory.
EM_JS(void, OfferReplays, (), {
  window.huedropReplay = () => { _HuedropKeepReplay(); return window.huedropLastReplay; };
  window.huedropPlayReplay = (bytes) => {
    FS.writeFile("/play.hdreplay", bytes);
    return _HuedropPlayReplay() !== 0;
  };
});
// The canvas's top left corner on the page, in CSS pixels from the viewport's.
EM_JS(double, CanvasCorner, (const char* selector, int horizontal), {
  const box = document.querySelector(UTF8ToString(selector)).getBoundingClientRect();
  return horizontal ? box.left : box.top;
});
// A phone player leaves by switching away or closing the tab: the game keeps its progress then.
// While the page is hidden the game stands still and its sound is suspended; both go on when it
// shows again, a game in play paused behind its settings panel.
EM_JS(void, FollowVisibility, (), {
  const keep = () => _HuedropKeepProgress();
  window.addEventListener("pagehide", keep);
  const audio = () => (typeof AL !== "undefined" && AL.currentCtx) ? AL.currentCtx.audioCtx : null;
  document.addEventListener("visibilitychange", () => {
    const hidden = document.visibilityState === "hidden";
    _HuedropSetHidden(hidden ? 1 : 0);
    const context = audio();
    if (hidden) {
      keep();
      if (context && context.state === "running") context.suspend();
    } else if (context && context.state === "suspended") {
      context.resume();
    }
  });
});
// clang-format on

class BrowserTabs final : public Engine::UrlOpener {
 public:
  bool Open(const std::string& url) override {
    OpenInNewTab(url.c_str());
    return true;
  }
};

// Everything the page keeps for the whole visit.
struct Game {
  std::unique_ptr<Engine::SavingStore> store;
  Web::WebHaptics haptics;
  Engine::RecordingAudio silence;
  std::unique_ptr<OpenAl::OpenAlAudio> speakers;
  Analytics::MemoryEventLog events;
  std::unique_ptr<Analytics::LocalPublisherSdk> publisher;
  std::unique_ptr<Analytics::LocalFacebookSdk> facebook;
  std::unique_ptr<Analytics::Sdks::Installation> sdks;
  BrowserTabs tabs;
  std::unique_ptr<Engine::Application::OpenerInstallation> opener;
  std::unique_ptr<Engine::Application::ShippedPageInstallation> privacyPage;
  std::optional<Gl::FontAtlas> font;
  // The player's game records as it plays, on a store over the player's that notes what it first
  // found: from the visit's start, and again from each return after a replay or a watched level.
  // Its replay is kept in the kept runs' folder at each result, when the page is hidden and when it
  // ends, rewritten under the name of its start each time.
  std::unique_ptr<Engine::FirstReadStore> recordedStore;
  std::unique_ptr<Engine::ReplayRecorder> recorder;
  std::uint64_t seed = 0;
  std::chrono::system_clock::time_point startedAt;
  std::optional<LevelNotes> levels;  // while the player's run plays
  bool runsKept = false;             // the folder lasts beyond the visit
  GameSceneOptions options;
  GameSceneOptions runOptions;  // the player's run's: the options, and the list its menu offers
  // What the player's menu offers to watch, and the one chosen, taken up after the frame.
  std::vector<WatchChoice> watchable;
  std::optional<std::size_t> chosen;
  std::optional<LevelWatch> watch;
  bool leaveWatch = false;  // a tap or Esc during it
  // A replay the page asked for: played from the next frame, at its pace, in a scene of its own
  // on a store in memory, so that nothing of the player's is read or written. Its end stays on
  // the screen a moment, and then the player's game comes back, on its menu.
  std::optional<Engine::StreamedReplay> replay;
  Engine::MemoryStore replayStore;
  Engine::ReplayPace replayPace;
  double replayEndShown = 0.0;  // seconds
  std::unique_ptr<Engine::Scene> scene;
  std::unique_ptr<Gl::Renderer> renderer;
  std::unique_ptr<Engine::FrontEnd> host;
  Engine::Ref<Engine::UI::FocusNavigator> focus;
  Engine::Gamepads pads;
  int padsSeen = 0;  // the length of the browser's list of pads at its longest
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  int width = 0;
  int height = 0;
  double lastFrame = 0.0;  // seconds of the page's clock (performance.now()) when the last frame began
  bool hidden = false;     // the page is not shown: the game stands still
};

std::optional<std::string> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The canvas's drawing size follows its size on the page, in device pixels, and so does the game's
// screen: presses come in the canvas's pixels too.
void FitCanvas(Game& game) {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMostPixelsPerCssPixel);
  const int width = std::max(1, static_cast<int>(cssWidth * ratio));
  const int height = std::max(1, static_cast<int>(cssHeight * ratio));
  if (width != game.width || height != game.height) {
    emscripten_set_canvas_element_size(kCanvas, width, height);
    game.width = width;
    game.height = height;
  }
  game.host->SetScreen({static_cast<float>(width), static_cast<float>(height), width, height});
}

// CSS pixels of the canvas to its drawing pixels.
float ToCanvas(const Game& game, double css, bool horizontal) {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double scale = horizontal ? game.width / std::max(1.0, cssWidth) : game.height / std::max(1.0, cssHeight);
  return static_cast<float>(css * scale);
}

// A point of the page (CSS pixels from the viewport's corner) in the canvas's drawing pixels: off
// the canvas, beyond its edges.
float FromPage(const Game& game, double page, bool horizontal) {
  return ToCanvas(game, page - CanvasCorner(kCanvas, horizontal ? 1 : 0), horizontal);
}

// How long after the last frame began an event of the page came: the browser's events are stamped
// (timeStamp) on the clock its frames are timed on, in milliseconds.
double AfterLastFrame(const Game& game, double timeStamp) { return timeStamp / 1000.0 - game.lastFrame; }

void FingerDown(Game& game, int index, float x, float y, double afterLastFrame) {
  ResumeAudio();
  game.host->FingerDown(index, x, y, afterLastFrame);
}

// A watched level plays its own input; a touch, a click or Esc leaves it.
bool Watching(Game& game, bool leaves) {
  if (!game.watch) return false;
  game.leaveWatch = game.leaveWatch || leaves;
  return true;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
  Game& game = *static_cast<Game*>(data);
  if (Watching(game, type == EMSCRIPTEN_EVENT_TOUCHSTART)) return EM_TRUE;
  if (game.replay) return EM_TRUE;  // a replay plays its own input
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    if (!touch.isChanged) continue;
    // Touch fingers come after the mouse's finger 0.
    const int index = 1 + static_cast<int>(touch.identifier % 64);
    const float x = ToCanvas(game, touch.targetX, true);
    const float y = ToCanvas(game, touch.targetY, false);
    const double at = AfterLastFrame(game, event->timestamp);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      FingerDown(game, index, x, y, at);
    } else {
      game.host->FingerUp(index, x, y, at);
    }
  }
  // Consumed, so no mouse event follows the touch; a cancel cannot be refused, and trying to is
  // an error in the console.
  return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
}

// Presses are heard on the canvas, releases on the whole window: a press may end off the canvas,
// dragged beside it (in landscape the canvas is narrower than the window), and it ends there.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
  Game& game = *static_cast<Game*>(data);
  if (Watching(game, type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0)) return EM_TRUE;
  if (game.replay) return EM_TRUE;  // a replay plays its own input
  if (event->button != 0) return EM_FALSE;
  const float x = FromPage(game, event->clientX, true);
  const float y = FromPage(game, event->clientY, false);
  const double at = AfterLastFrame(game, event->timestamp);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    FingerDown(game, 0, x, y, at);
    return EM_TRUE;
  }
  // A release elsewhere on the page is left to it as well.
  game.host->FingerUp(0, x, y, at);
  return EM_FALSE;
}

// Names made on a lost context are dead, and deleting them does nothing, so the renderer goes
// now: a restored context never sees a name of the lost one. Refusing the default asks the browser
// to restore the context.
EM_BOOL OnContextLost(int, const void*, void* data) {
  static_cast<Game*>(data)->renderer.reset();
  return EM_TRUE;
}

// A restored context holds nothing: the renderer makes its programs, buffers and textures (the
// label atlas among them) again, and the game plays on where it stood.
EM_BOOL OnContextRestored(int, const void*, void* data) {
  Game& game = *static_cast<Game*>(data);
  try {
    game.renderer = std::make_unique<Gl::Renderer>(game.font ? &*game.font : nullptr);
  } catch (const std::exception& error) {
    Engine::Log::Error(std::string(error.what()) + "; the restored WebGL context cannot be drawn on");
  }
  return EM_TRUE;
}

std::optional<Engine::KeyCode> KeyOf(const std::string& key) {
  if (key == " ") return Engine::KeyCode::Space;
  if (key == "Enter") return Engine::KeyCode::Enter;
  if (key == "Escape") return Engine::KeyCode::Escape;
  if (key == "ArrowUp") return Engine::KeyCode::Up;
  if (key == "ArrowDown") return Engine::KeyCode::Down;
  if (key == "ArrowLeft") return Engine::KeyCode::Left;
  if (key == "ArrowRight") return Engine::KeyCode::Right;
  return std::nullopt;
}

// The game's keys are its own: the page neither scrolls on the arrows or Space nor clicks a focused
// element on Enter. Held arrows repeat, as they move through the interface.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
  Game& game = *static_cast<Game*>(data);
  if (Watching(game, type == EMSCRIPTEN_EVENT_KEYDOWN && std::string(event->key) == "Escape")) return EM_TRUE;
  if (game.replay) return EM_TRUE;  // a replay plays its own input
  const std::optional<Engine::KeyCode> key = KeyOf(event->key);
  if (!key) return EM_FALSE;
  const double at = AfterLastFrame(game, event->timestamp);
  if (type == EMSCRIPTEN_EVENT_KEYUP) {
    game.host->KeyUp(*key, at);
    return EM_TRUE;
  }
  const bool arrow = *key == Engine::KeyCode::Up || *key == Engine::KeyCode::Down || *key == Engine::KeyCode::Left ||
                     *key == Engine::KeyCode::Right;
  if (event->repeat && !arrow) return EM_TRUE;
  ResumeAudio();
  game.host->KeyDown(*key, at);
  return EM_TRUE;
}

// The browser has no events for a pad's buttons: each frame samples the pads in the standard
// layout (0 south, 1 east, 9 start, 12 to 15 the d-pad, 6 and 7 the triggers, axes 0 and 1 the left
// stick), and Engine::Gamepads keeps what changed, at the time the browser says each pad was last
// read (the frame's own start when it says none). A pad gone from the list lets go of its keys.
void PollGamepads(Game& game, double frameBegun) {
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  Engine::FrontEnd& host = *game.host;
  const int count = std::max(0, emscripten_get_num_gamepads());
  game.padsSeen = std::max(game.padsSeen, count);
  constexpr std::pair<int, Engine::PadButton> kButtons[] = {
      {0, Engine::PadButton::South}, {1, Engine::PadButton::East},  {9, Engine::PadButton::Start},
      {12, Engine::PadButton::Up},   {13, Engine::PadButton::Down}, {14, Engine::PadButton::Left},
      {15, Engine::PadButton::Right}};
  for (int i = 0; i < game.padsSeen; ++i) {
    EmscriptenGamepadEvent pad{};
    const bool usable = i < count && emscripten_get_gamepad_status(i, &pad) == EMSCRIPTEN_RESULT_SUCCESS &&
                        pad.connected && std::string(pad.mapping) == "standard";
    if (!usable) {
      game.pads.Removed(host, i);
      continue;
    }
    const double at = pad.timestamp / 1000.0 - frameBegun;
    for (const auto& [index, button] : kButtons) {
      if (index < pad.numButtons) game.pads.Button(host, i, button, pad.digitalButton[index] != 0, at);
    }
    if (pad.numButtons > 7) {
      game.pads.Axis(host, i, Engine::PadAxis::LeftTrigger, static_cast<float>(pad.analogButton[6]), at);
      game.pads.Axis(host, i, Engine::PadAxis::RightTrigger, static_cast<float>(pad.analogButton[7]), at);
    }
    if (pad.numAxes >= 2) {
      game.pads.Axis(host, i, Engine::PadAxis::LeftStickX, static_cast<float>(pad.axis[0]), at);
      game.pads.Axis(host, i, Engine::PadAxis::LeftStickY, static_cast<float>(pad.axis[1]), at);
    }
  }
}

// The name of the control the keys' ring is around, or "".
std::string FocusShown(Game& game) {
  Engine::UI::FocusNavigator* focus = game.focus.Get();
  if (focus == nullptr || !focus->ring || !focus->ring->ActiveInHierarchy()) return "";
  const Engine::GameObject* focused = focus->Focused();
  return focused ? focused->Name() : "";
}

Engine::AudioOutput& Speakers(Game& game) {
  return game.speakers ? static_cast<Engine::AudioOutput&>(*game.speakers)
                       : static_cast<Engine::AudioOutput&>(game.silence);
}

// The drawing of a scene on the canvas; a replay's screen may not be the canvas's.
Engine::FrontEnd::Draw DrawingOf(Game& game, Engine::Scene& scene) {
  return [&game, &scene](int pixelWidth, int pixelHeight) {
    if (game.renderer) game.renderer->DrawFitted(scene, pixelWidth, pixelHeight, game.width, game.height);
  };
}

// The game's scene on a store, with its renderer and front end.
void BuildScene(Game& game, Engine::KeyValueStore& store, const GameSceneOptions& options) {
  game.host.reset();
  game.scene.reset();
  game.scene = std::make_unique<Engine::Scene>(Engine::SceneServices{store, game.haptics, Speakers(game)});
  BuildGameScene(*game.scene, options);
  game.renderer = std::make_unique<Gl::Renderer>(game.font ? &*game.font : nullptr);
  game.host = std::make_unique<Engine::FrontEnd>(*game.scene, DrawingOf(game, *game.scene));
  game.focus = game.scene->FindComponent<Engine::UI::FocusNavigator>();
}

// The player's own game, on their store, from its menu, recorded from here as a run of its own,
// its menu offering the levels kept so far to watch.
void BuildPlayersGame(Game& game) {
  game.seed = static_cast<std::uint64_t>(emscripten_get_now() * 1000.0);
  game.startedAt = std::chrono::system_clock::now();
  Engine::Random::InitState(game.seed);
  game.recordedStore = std::make_unique<Engine::FirstReadStore>(*game.store);
  game.recorder = std::make_unique<Engine::ReplayRecorder>();
  game.levels.emplace();
  game.watchable = WatchChoices(Web::kKeptRunsFolder);
  game.chosen.reset();
  game.runOptions = game.options;
  game.runOptions.watchable = WatchLabels(game.watchable);
  game.runOptions.watch = [&game](std::size_t choice) { game.chosen = choice; };
  BuildScene(game, *game.recordedStore, game.runOptions);
  game.host->Record(game.recorder.get());
}

// The player's run as far as it has got, kept as the desktop keeps its runs, and the folder written
// back to the browser.
void KeepRun(Game& game) {
  if (!game.levels) return;
  Engine::Replay start = ReplayStart(game.seed, game.runOptions, game.recordedStore->FirstValues());
  start.summary = game.levels->Summary();
  if (KeepReplay(Web::kKeptRunsFolder, start, game.recorder->Frames(), game.startedAt).empty()) return;
  PruneReplays(Web::kKeptRunsFolder);
  if (game.runsKept) Web::SaveKeptRuns();
}

// The player's game ends as a closing page would end it, its run kept; it is built again later.
void EndPlayersRun(Game& game) {
  if (!game.levels) return;
  KeepProgressOnClose(*game.scene);
  KeepRun(game);
  game.levels.reset();
  game.host.reset();
  game.scene.reset();
}

// The chosen kept level, played in place of the player's game.
void StartWatching(Game& game, WatchChoice choice) {
  EndPlayersRun(game);
  game.leaveWatch = false;
  try {
    game.watch.emplace(choice, Speakers(game), [&game](Engine::Scene& scene) { return DrawingOf(game, scene); });
  } catch (const Engine::ReplayError& error) {
    Engine::Log::Error(std::string(error.what()) + "; it cannot be watched");
    BuildPlayersGame(game);
    return;
  }
  game.renderer = std::make_unique<Gl::Renderer>(game.font ? &*game.font : nullptr);
  game.focus = game.watch->Host().GetScene().FindComponent<Engine::UI::FocusNavigator>();
  Engine::Log::Info("Watching level " + std::to_string(choice.level.level));
}

// A frame of the watched level; at its end, or once left, the player's game again, on its menu.
void WatchFrame(Game& game, double elapsed) {
  if (!game.leaveWatch && game.watch->Frame(elapsed)) return;
  game.watch.reset();
  Engine::Log::Info("Back to the menu");
  BuildPlayersGame(game);
}

// A frame of the player's game, begun at `begun` (seconds of the page's clock); a result keeps the
// run, and a level chosen to watch ends it.
void PlayersFrame(Game& game, double begun, double elapsed) {
  FitCanvas(game);
  PollGamepads(game, begun);
  bool result = false;
  game.host->Frame(Engine::InWholeMicroseconds(elapsed), [&game, &result] {
    // The recorder counts this frame already.
    result = game.levels->AfterFixedFrame(game.recorder->Frames().Count() - 1) || result;
  });
  if (result) KeepRun(game);
  if (game.chosen && *game.chosen < game.watchable.size()) StartWatching(game, game.watchable[*game.chosen]);
}

// The frames of the replay this much real time covers, through the front end as they first came;
// once the end has been seen long enough, the player's game again.
void PlayReplay(Game& game, double elapsed) {
  constexpr double kEndShownSeconds = 3.0;
  Engine::ReplayFrameReader& frames = game.replay->frames;
  game.replayPace.PlayDrawnOnce(
      *game.host, elapsed, 0,
      [&]() -> std::optional<float> { return frames.AtEnd() ? std::nullopt : std::optional(frames.Peek().seconds); },
      [&] {
        const Engine::ReplayFrame frame = frames.Next();
        game.host->PlayEvents(frame);
        game.host->Frame(frame.seconds);
      });
  if (frames.AtEnd()) game.replayEndShown += elapsed;
  if (game.replayEndShown < kEndShownSeconds) return;
  game.replay.reset();
  BuildPlayersGame(game);
}

void Frame(void* data) {
  Game& game = *static_cast<Game*>(data);
  const double now = emscripten_get_now() / 1000.0;
  const double begun = game.lastFrame;
  const double elapsed = std::min(kLongestFrameSeconds, std::max(0.0, now - begun));
  game.lastFrame = now;
  // A lost context draws nothing, and the game does not play on unseen.
  if (game.hidden || !game.renderer || emscripten_is_webgl_context_lost(game.context)) return;
  if (game.watch) {
    WatchFrame(game, elapsed);
  } else if (game.replay) {
    PlayReplay(game, elapsed);
  } else {
    PlayersFrame(game, begun, elapsed);
  }
  RecordFrameCost(emscripten_get_now() - now * 1000.0);
  const StaticManager* state = StaticManager::instance.Get();
  const GameController* tower = GameController::Instance.Get();
  Engine::Scene& shown = game.watch ? game.watch->Host().GetScene() : *game.scene;
  RecordPlay(StaticManager::levelID, state && state->gameStatus == GameStatus::Ride ? 1 : 0,
             tower ? tower->CurrNumberBlock : 0, shown.GetInput().FingersDown(),
             tower && tower->CurrPlayerController && tower->CurrPlayerController->IsHeldDown() ? 1 : 0,
             Engine::Time::GameTime(), SettingsScreen::ReducedMotion ? 1 : 0, FocusShown(game).c_str(),
             game.watch                     ? "watching"
             : !game.replay                 ? ""
             : !game.replay->frames.AtEnd() ? "playing"
                                            : "played",
             static_cast<int>(game.watchable.size()));
}

Game thePage;

}  // namespace

// The game hears that it went to the background in its first frame back.
extern "C" EMSCRIPTEN_KEEPALIVE void HuedropSetHidden(int hidden) {
  thePage.hidden = hidden != 0;
  if (thePage.hidden && thePage.host) {
    thePage.host->WentToBackground(emscripten_get_now() / 1000.0 - thePage.lastFrame);
  }
}

extern "C" EMSCRIPTEN_KEEPALIVE void HuedropKeepReplay() {
  Game& game = thePage;
  const std::string bytes = Engine::EncodeReplay(
      ReplayStart(game.seed, game.runOptions, game.recordedStore->FirstValues()), game.recorder->Frames());
  GiveReplay(bytes.data(), static_cast<int>(bytes.size()));
}

extern "C" EMSCRIPTEN_KEEPALIVE int HuedropPlayReplay() {
  Game& game = thePage;
  try {
    const std::optional<std::string> bytes = ReadFile("/play.hdreplay");
    game.replay = Engine::DecodeReplayStreamed(bytes.value_or(""));
  } catch (const Engine::ReplayError& error) {
    Engine::Log::Error(std::string("The replay cannot be played: ") + error.what());
    return 0;
  }
  // The player's game, or a watched level, ends here; the player's comes back after the replay.
  EndPlayersRun(game);
  game.watch.reset();
  game.replayStore = Engine::MemoryStore{};
  Engine::LoadReplayStart(game.replayStore, game.replay->start.start);
  Engine::Random::InitState(game.replay->start.seed);
  BuildScene(game, game.replayStore, SceneOptionsOf(game.replay->start));
  game.replayPace = {};
  game.replayEndShown = 0.0;
  return 1;
}

// A page going away, or hidden, keeps the player's progress and run.
extern "C" EMSCRIPTEN_KEEPALIVE void HuedropKeepProgress() {
  if (!thePage.levels) return;
  KeepProgressOnClose(*thePage.scene);
  KeepRun(thePage);
}

int main() {
  Game& game = thePage;
  Engine::Log::Configure(Engine::LogOptions{true, Engine::LogLevel::Info, std::nullopt});
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.depth = EM_TRUE;
  attributes.antialias = EM_TRUE;
  // What was drawn stays readable after the frame only when the page is opened to be captured and
  // checked ("?capture"): keeping it costs every player a copy of the frame.
  attributes.preserveDrawingBuffer =
      EM_ASM_INT({ return new URLSearchParams(location.search).has("capture") ? 1 : 0; }) ? EM_TRUE : EM_FALSE;
  game.context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (game.context <= 0) {
    Engine::Log::Error("This browser offers no WebGL2: the game cannot be drawn");
    return 1;
  }
  emscripten_webgl_make_context_current(game.context);

  game.speakers = OpenAl::OpenAlAudio::Open();
  game.publisher = std::make_unique<Analytics::LocalPublisherSdk>(
      game.events, [] { return Vantor::Scripts::Statlane::LevelLengthTimer::Value; });
  game.facebook = std::make_unique<Analytics::LocalFacebookSdk>(game.events);
  game.sdks = std::make_unique<Analytics::Sdks::Installation>(
      Analytics::Sdks::Chosen{.publisher = game.publisher.get(), .facebook = game.facebook.get()});
  game.opener = std::make_unique<Engine::Application::OpenerInstallation>(game.tabs);
  // The site serves the privacy page beside the game's own page.
  game.privacyPage = std::make_unique<Engine::Application::ShippedPageInstallation>(SceneValues::kPrivacyPolicyUrl,
                                                                                    SceneValues::kPrivacyPolicyUrl);
  try {
    game.font = Gl::FontAtlas::FromFile(kFontFile);
  } catch (const std::exception& error) {
    Engine::Log::Error(std::string(error.what()) + "; labels are not drawn");
  }

  // Writes the browser refuses are kept and tried again, and the game says its progress is not saved.
  const bool kept = Web::LocalStorageStore::Writable();
  if (!kept) Engine::Log::Error(std::string(Web::LocalStorageStore::kNotKept) + "; the game plays on without saving");
  game.store = std::make_unique<Engine::SavingStore>(std::make_unique<Web::LocalStorageStore>(),
                                                     Engine::SavingStore::Writes::Saved, Engine::SavingStore::Reopen{},
                                                     kept ? "" : Web::LocalStorageStore::kNotKept);
  game.options.usernamesText = ReadFile(kUsernamesFile);
  game.options.reducedMotionUnlessSet =
      EM_ASM_INT({ return window.matchMedia && matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0; }) != 0;
  // The player's game lists what earlier visits kept: it starts once they are read.
  Web::LoadKeptRuns();
  return 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void HuedropKeptRunsLoaded(int kept) {
  Game& game = thePage;
  game.runsKept = kept != 0;
  BuildPlayersGame(game);
  OfferReplays();

  emscripten_set_touchstart_callback(kCanvas, &game, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, &game, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, &game, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, &game, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &game, EM_TRUE, OnMouse);
  emscripten_set_webglcontextlost_callback(kCanvas, &game, EM_TRUE, OnContextLost);
  emscripten_set_webglcontextrestored_callback(kCanvas, &game, EM_TRUE, OnContextRestored);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &game, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &game, EM_TRUE, OnKey);

  FollowVisibility();

  game.lastFrame = emscripten_get_now() / 1000.0;
  emscripten_set_main_loop_arg(Frame, &game, 0, false);
}
