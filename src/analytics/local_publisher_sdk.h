#pragma once

#include <functional>
#include <string>

#include "analytics/event_log.h"
#include "analytics/publisher_sdk.h"

namespace Analytics {

// The publisher SDK kept on this machine: every report goes to the event log. Like the real SDK
// it notes how long the level lasted, read from the level clock it is given.
class LocalPublisherSdk final : public PublisherSdk {
 public:
  LocalPublisherSdk(EventLog& log, std::function<float()> levelSeconds)
      : log_(log), levelSeconds_(std::move(levelSeconds)) {}

  void GameStarted(const std::string& levelNumber) override;
  void GameFinished(bool levelComplete, float score, const std::string& levelNumber,
                    const Engine::Json& properties) override;

 private:
  EventLog& log_;
  std::function<float()> levelSeconds_;
};

}  // namespace Analytics
