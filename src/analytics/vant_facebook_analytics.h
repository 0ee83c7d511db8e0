#pragma once

#include <optional>
#include <string>

#include "engine/component.h"

namespace Vantor::Scripts::Statlane {

// Starts Facebook's SDK and sends app events to it. An event logged before the SDK is ready is
// held back (only the last one) and sent once initialisation completes.
class VantFacebookAnalytics : public Engine::Component {
 public:
  static std::optional<std::string> savedMessage;

  void Awake() override;
  // The SDK's completion callback for its initialisation.
  void InitCallback();

  static void Log(const std::string& text);
  static void LogStartLevelEvent(int level);
  static void LogAchieveLevelEvent(int level);
  static void LogFailedLevelEvent(int level);

  static void ResetClassState() { savedMessage.reset(); }

 private:
  static void LogLevelEvent(const char* name, int level);
};

}  // namespace Vantor::Scripts::Statlane
