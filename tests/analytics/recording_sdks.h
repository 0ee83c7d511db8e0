#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analytics/facebook_sdk.h"
#include "analytics/publisher_sdk.h"
#include "engine/json.h"

namespace AnalyticsTest {

// Every report, as the publisher SDK was given it.
class RecordingPublisher final : public Analytics::PublisherSdk {
 public:
  struct Call {
    bool started = false;  // game started, else game finished
    bool levelComplete = false;
    float score = -1.0f;
    std::string level;
    Engine::Json properties;
  };

  void GameStarted(const std::string& levelNumber) override { calls.push_back({true, false, -1.0f, levelNumber, {}}); }
  void GameFinished(bool levelComplete, float score, const std::string& levelNumber,
                    const Engine::Json& properties) override {
    calls.push_back({false, levelComplete, score, levelNumber, properties});
  }

  std::vector<Call> calls;
};

// Facebook's SDK whose initialisation the test finishes, with success or failure, when it wants.
class FakeFacebook final : public Analytics::FacebookSdk {
 public:
  struct AppEvent {
    std::string name;
    std::optional<float> valueToSum;
    std::optional<Engine::Json> parameters;
  };

  bool IsInitialized() const override { return initialized; }
  void Init(std::function<void()> onInitComplete) override {
    ++initCalls;
    pending = std::move(onInitComplete);
  }
  void ActivateApp() override { ++activations; }
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                   const std::optional<Engine::Json>& parameters) override {
    events.push_back({name, valueToSum, parameters});
  }

  // The SDK answers: initialised or not, then the completion callback.
  void Complete(bool succeeded) {
    initialized = succeeded;
    if (pending) std::exchange(pending, nullptr)();
  }

  bool initialized = false;
  int initCalls = 0;
  int activations = 0;
  std::function<void()> pending;
  std::vector<AppEvent> events;
};

}  // namespace AnalyticsTest
