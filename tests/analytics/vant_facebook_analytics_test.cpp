// The Facebook adapter: initialisation at creation, the held-back event and the level events.

#include "analytics/vant_facebook_analytics.h"

#include <gtest/gtest.h>

#include <string>

#include "analytics/analytics_sdks.h"
#include "engine/audio_output.h"
#include "engine/haptics.h"
#include "engine/log_capture.h"
#include "engine/memory_store.h"
#include "engine/scene.h"
#include "recording_sdks.h"

namespace {

using Vantor::Scripts::Statlane::VantFacebookAnalytics;

// The adapter keeps its state in static members, so it is reset both before and after each test;
// otherwise an event held back in one test would still be there in the next. Members are destroyed
// in reverse order: the SDK installation goes before the fakes it points to, and the scene before
// the store, haptics and audio it was given.
class VantFacebookAnalyticsTest : public ::testing::Test {
 protected:
  VantFacebookAnalyticsTest() { VantFacebookAnalytics::ResetClassState(); }
  ~VantFacebookAnalyticsTest() override { VantFacebookAnalytics::ResetClassState(); }

  // Each call adds a component on a new game object, so a second call in a test makes a second
  // copy beside the first.
  VantFacebookAnalytics* Create() { return scene.CreateGameObject("Facebook")->AddComponent<VantFacebookAnalytics>(); }

  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  Engine::Scene scene{Engine::SceneServices{store, haptics, audio}};
  AnalyticsTest::RecordingPublisher publisher;
  AnalyticsTest::FakeFacebook facebook;
  Analytics::Sdks::Installation sdks{{.publisher = &publisher, .facebook = &facebook}};
  Engine::LogCapture log;
};

TEST_F(VantFacebookAnalyticsTest, OnlyTheLastEventLoggedBeforeInitialisationIsSentWhenItCompletes) {
  Create();
  EXPECT_EQ(facebook.initCalls, 1);
  VantFacebookAnalytics::Log("first");
  VantFacebookAnalytics::Log("second");
  EXPECT_TRUE(facebook.events.empty());
  // The fake finishes initialisation only when told to, which lets a test log events in the gap
  // before it.
  facebook.Complete(true);
  EXPECT_EQ(facebook.activations, 1);
  // There is one held-back slot, not a queue: "second" replaced "first", so a single event
  // arrives.
  ASSERT_EQ(facebook.events.size(), 1u);
  EXPECT_EQ(facebook.events[0].name, "second");
  EXPECT_FALSE(facebook.events[0].valueToSum);
  EXPECT_FALSE(facebook.events[0].parameters);
  EXPECT_TRUE(log.Contains("Facebook SDK - Initialized"));
  // Once ready, events go straight out.
  VantFacebookAnalytics::Log("third");
  ASSERT_EQ(facebook.events.size(), 2u);
  EXPECT_EQ(facebook.events[1].name, "third");
}

TEST_F(VantFacebookAnalyticsTest, AnEmptyEventHeldBackSendsNothing) {
  Create();
  VantFacebookAnalytics::Log("");
  facebook.Complete(true);
  // Activation proves the completion was handled, so the lack of events is not just a callback
  // that never ran.
  EXPECT_EQ(facebook.activations, 1);
  EXPECT_TRUE(facebook.events.empty());
}

TEST_F(VantFacebookAnalyticsTest, AFailedInitialisationIsLoggedAndKeepsTheEventUnsent) {
  Create();
  VantFacebookAnalytics::Log("held");
  facebook.Complete(false);
  EXPECT_TRUE(log.Contains("Failed to Initialize the Facebook SDK"));
  EXPECT_EQ(facebook.activations, 0);
  EXPECT_TRUE(facebook.events.empty());
  // After a failure events are still held rather than sent, and "later" takes the place of "held"
  // in the slot.
  VantFacebookAnalytics::Log("later");
  EXPECT_EQ(VantFacebookAnalytics::savedMessage, "later");
}

TEST_F(VantFacebookAnalyticsTest, ACopyCreatedAfterInitialisationOnlyActivatesTheApp) {
  Create();
  VantFacebookAnalytics::Log("held");
  facebook.Complete(true);
  // The held event has gone out by now; an unchanged count after the second creation shows it is
  // not sent again.
  const std::size_t sent = facebook.events.size();
  Create();
  EXPECT_EQ(facebook.initCalls, 1);
  // One activation comes from the completed initialisation and one from the second copy.
  EXPECT_EQ(facebook.activations, 2);
  EXPECT_EQ(facebook.events.size(), sent);
}

TEST_F(VantFacebookAnalyticsTest, LevelEventsCarryTheLevelNumberAndAValueOfZero) {
  struct Case {
    void (*send)(int);
    const char* name;
  };
  // No component is created here, so level events are expected to reach the SDK without waiting in
  // the held-back slot.
  for (const Case& c : {Case{&VantFacebookAnalytics::LogStartLevelEvent, "Level_Start"},
                        Case{&VantFacebookAnalytics::LogAchieveLevelEvent, "Level_Complete"},
                        Case{&VantFacebookAnalytics::LogFailedLevelEvent, "Level_Fail"}}) {
    SCOPED_TRACE(c.name);
    facebook.events.clear();
    c.send(7);
    ASSERT_EQ(facebook.events.size(), 1u);
    EXPECT_EQ(facebook.events[0].name, c.name);
    EXPECT_EQ(facebook.events[0].valueToSum, 0.0f);
    ASSERT_TRUE(facebook.events[0].parameters);
    EXPECT_EQ(*facebook.events[0].parameters, (Engine::Json{{"Level_number", 7}}));
    // JSON equality can treat 7 and 7.0 as the same, so the stored number type is checked
    // separately.
    EXPECT_TRUE((*facebook.events[0].parameters)["Level_number"].is_number_integer());
  }
}

}  // namespace
