/*
 * Activates Facebook's SDK when the component wakes and passes app events on to it. If the SDK is
 * not ready, Awake asks it to initialise and InitCallback finishes the work. Log sends directly
 * once the SDK is ready and otherwise fills the single savedMessage slot, which InitCallback
 * reads.
 */
#include "analytics/vant_facebook_analytics.h"

#include "analytics/analytics_sdks.h"
#include "engine/log.h"
#include "engine/object.h"

namespace Vantor::Scripts::Statlane {

std::optional<std::string> VantFacebookAnalytics::savedMessage;

void VantFacebookAnalytics::Awake() {
  Analytics::FacebookSdk& sdk = Analytics::Sdks::Facebook();
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
    return;
  }
  // The callback can arrive after the component is gone, so it holds a Ref and checks it before
  // use.
  sdk.Init([self = Engine::Ref<VantFacebookAnalytics>(this)] {
    if (self) self->InitCallback();
  });
}

void VantFacebookAnalytics::InitCallback() {
  Analytics::FacebookSdk& sdk = Analytics::Sdks::Facebook();
  // Completion does not imply success, so the state is asked for again.
  if (!sdk.IsInitialized()) {
    Engine::Log::Warning("Failed to Initialize the Facebook SDK");
    return;
  }
  sdk.ActivateApp();
  Engine::Log::Info("Facebook SDK - Initialized");
  if (savedMessage && !savedMessage->empty()) sdk.LogAppEvent(*savedMessage, std::nullopt, std::nullopt);
}

void VantFacebookAnalytics::Log(const std::string& text) {
  Analytics::FacebookSdk& sdk = Analytics::Sdks::Facebook();
  if (sdk.IsInitialized()) {
    sdk.LogAppEvent(text, std::nullopt, std::nullopt);
  } else {
    savedMessage = text;
  }
}

// Level 7 is sent as {"Level_number": 7} with a value of 0.
void VantFacebookAnalytics::LogLevelEvent(const char* name, int level) {
  Analytics::Sdks::Facebook().LogAppEvent(name, 0.0f, Engine::Json{{"Level_number", level}});
}

void VantFacebookAnalytics::LogStartLevelEvent(int level) { LogLevelEvent("Level_Start", level); }

void VantFacebookAnalytics::LogAchieveLevelEvent(int level) { LogLevelEvent("Level_Complete", level); }

void VantFacebookAnalytics::LogFailedLevelEvent(int level) { LogLevelEvent("Level_Fail", level); }

}  // namespace Vantor::Scripts::Statlane
