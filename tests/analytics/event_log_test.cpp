// The local SDKs and the event table they keep in the game's SQLite file.

#include "analytics/event_log.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "analytics/local_facebook_sdk.h"
#include "analytics/local_publisher_sdk.h"
#include "analytics/sqlite_event_log.h"
#include "engine/audio_output.h"
#include "engine/haptics.h"
#include "engine/log_capture.h"
#include "engine/memory_store.h"
#include "engine/scene.h"
#include "engine/sqlite_store.h"
#include "support/temp_directory.h"

namespace {

// Like 2026-12-23T10:31:02.631Z.
bool IsUtcStamp(const std::string& text) {
  const std::string shape = "dddd-dd-ddTdd:dd:dd.dddZ";
  // Equal lengths are needed before the loop, which reads `text` at the shape's indexes.
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    // std::isdigit is undefined for negative values, which a plain char can hold, hence the cast.
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    // A 'd' in the shape accepts any digit; any other character must match itself, so the 'T', the
    // 'Z' and the punctuation are required.
    if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return false;
  }
  return true;
}

TEST(EventLog, EventsAreKeptInTheGamesFileAcrossReopeningsInOrderWithTheirTime) {
  const TempDirectory directory;
  const auto file = directory.Path() / "huedrop.db";
  {
    // The store and the log live only in this block, so the file has been let go before it is
    // opened again below and the events must come from disk.
    Engine::SqliteStore store(file);
    Analytics::SqliteEventLog log(store.Connection());
    // The lambda stands in for the level timer; its 17 seconds should come back as `levelSeconds`
    // in the finish event.
    Analytics::LocalPublisherSdk publisher(log, [] { return 17.0f; });
    publisher.GameStarted("4");
    publisher.GameFinished(true, 0.0f, "4", Engine::Json::object());
    store.SetInt("LevelID", 5);  // the same file keeps the progress
  }
  Engine::SqliteStore store(file);
  EXPECT_EQ(store.GetInt("LevelID"), 5);
  const Analytics::SqliteEventLog log(store.Connection());
  const std::vector<Analytics::RecordedEvent> events = log.Events();
  // An assertion rather than an expectation, because the lines below index into the vector.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].sdk, "publisher");
  EXPECT_EQ(events[0].name, "game_started");
  EXPECT_EQ(events[0].parameters, (Engine::Json{{"level", "4"}}));
  EXPECT_EQ(events[1].name, "game_finished");
  EXPECT_EQ(events[1].parameters["levelComplete"], true);
  EXPECT_EQ(events[1].parameters["score"], 0.0f);
  EXPECT_EQ(events[1].parameters["levelSeconds"], 17.0f);
  EXPECT_TRUE(IsUtcStamp(events[0].time)) << events[0].time;
}

TEST(EventLog, ParametersAreStoredAsDataWhateverTheyHold) {
  const TempDirectory directory;
  Engine::SqliteStore store(directory.Path() / "huedrop.db");
  Analytics::SqliteEventLog log(store.Connection());
  // Pasted into an SQL statement, this text would end the string literal and drop the table. Bound
  // as data it comes back unchanged, and the second Append still finds its table.
  const std::string hostile = "x'); DROP TABLE analytics_events; --";
  log.Append("publisher", hostile, {{"level", hostile}});
  log.Append("publisher", "game_started", {{"level", "1"}});
  const auto events = log.Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, hostile);
  EXPECT_EQ(events[0].parameters["level"], hostile);
}

TEST(LocalFacebookSdk, InitialisesAtTheNextFrameAndRefusesAppEventsBeforeThat) {
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  Engine::Scene scene(Engine::SceneServices{store, haptics, audio});
  Analytics::MemoryEventLog log;
  Analytics::LocalFacebookSdk sdk(log);
  Engine::LogCapture capture;

  bool completed = false;
  // The callback stores what IsInitialized says at that moment, so `completed` turns true only if
  // the SDK already counts as initialised when it calls back.
  sdk.Init([&] { completed = sdk.IsInitialized(); });
  EXPECT_FALSE(sdk.IsInitialized());
  // Sent before any frame has run, this event earns one warning and is not recorded, which is why
  // the log below has three events and not four.
  sdk.LogAppEvent("early", std::nullopt, std::nullopt);
  EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1);
  // Init alone changes nothing visible; this frame is what lets it finish.
  scene.Frame(0.01f);
  EXPECT_TRUE(completed);
  sdk.ActivateApp();
  sdk.LogAppEvent("Level_Fail", 0.0f, Engine::Json{{"Level_number", 7}});

  const auto events = log.Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "init");
  EXPECT_EQ(events[1].name, "activate_app");
  EXPECT_EQ(events[2].name, "log_app_event");
  // The SDK call is itself the recorded event, so the app event's own name, value and parameters
  // are nested inside that event's parameters.
  EXPECT_EQ(events[2].parameters,
            (Engine::Json{{"name", "Level_Fail"}, {"valueToSum", 0.0f}, {"parameters", {{"Level_number", 7}}}}));
}

}  // namespace
