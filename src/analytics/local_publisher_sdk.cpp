/*
 * Turns each report into one event of named fields, some of which ComputePlayerStats reads back by
 * the same names.
 */
#include "analytics/local_publisher_sdk.h"

namespace Analytics {

void LocalPublisherSdk::GameStarted(const std::string& levelNumber) {
  log_.Append("publisher", "game_started", {{"level", levelNumber}});
}

void LocalPublisherSdk::GameFinished(bool levelComplete, float score, const std::string& levelNumber,
                                     const Engine::Json& properties) {
  // The level clock is read at the moment of the report; without one the time is 0.
  log_.Append("publisher", "game_finished",
              {{"levelComplete", levelComplete},
               {"score", score},
               {"level", levelNumber},
               {"properties", properties},
               {"levelSeconds", levelSeconds_ ? levelSeconds_() : 0.0f}});
}

}  // namespace Analytics
