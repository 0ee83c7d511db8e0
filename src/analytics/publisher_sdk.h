#pragma once

#include <string>

#include "engine/json.h"

namespace Analytics {

// The publisher's analytics SDK: told when a game (a level) starts and finishes.
class PublisherSdk {
 public:
  virtual ~PublisherSdk() = default;
  virtual void GameStarted(const std::string& levelNumber) = 0;
  // `properties` is a JSON object of extra event properties (empty for none).
  virtual void GameFinished(bool levelComplete, float score, const std::string& levelNumber,
                            const Engine::Json& properties) = 0;
};

}  // namespace Analytics
