/*
 * Logs the calls it accepts and finishes initialisation in a callback posted to the current scene;
 * activation is logged even before that.
 */
#include "analytics/local_facebook_sdk.h"

#include <utility>

#include "engine/log.h"
#include "engine/scene.h"

namespace Analytics {

void LocalFacebookSdk::Init(std::function<void()> onInitComplete) {
  log_.Append("facebook", "init", Engine::Json::object());
  // The posted function captures this, so the SDK must still exist when the scene runs it.
  Engine::Scene::Current().Post([this, done = std::move(onInitComplete)] {
    // Set before the callback runs, so that the callback can already log app events.
    initialized_ = true;
    if (done) done();
  });
}

void LocalFacebookSdk::ActivateApp() { log_.Append("facebook", "activate_app", Engine::Json::object()); }

void LocalFacebookSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                   const std::optional<Engine::Json>& parameters) {
  if (!initialized_) {
    Engine::Log::Warning("Facebook SDK: the app event \"" + name + "\" was refused before initialisation");
    return;
  }
  Engine::Json record = Engine::Json::object();
  record["name"] = name;
  // A missing optional leaves its key out of the record.
  if (valueToSum) record["valueToSum"] = *valueToSum;
  if (parameters) record["parameters"] = *parameters;
  log_.Append("facebook", "log_app_event", record);
}

}  // namespace Analytics
