#pragma once

#include <functional>
#include <optional>
#include <string>

#include "analytics/event_log.h"
#include "analytics/facebook_sdk.h"

namespace Analytics {

// Facebook's SDK kept on this machine: initialisation completes at the start of the next frame
// of the scene being run, and every call it accepts goes to the event log. Like the real SDK it
// refuses app events before it is initialised (with a warning).
class LocalFacebookSdk final : public FacebookSdk {
 public:
  explicit LocalFacebookSdk(EventLog& log) : log_(log) {}

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete) override;
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                   const std::optional<Engine::Json>& parameters) override;

 private:
  EventLog& log_;
  bool initialized_ = false;
};

}  // namespace Analytics
