#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/json.h"

namespace Analytics {

// Facebook's SDK as far as app events go.
class FacebookSdk {
 public:
  virtual ~FacebookSdk() = default;
  virtual bool IsInitialized() const = 0;
  // Starts initialisation; the callback comes later, on the main thread, whether it worked or not
  // (IsInitialized says which).
  virtual void Init(std::function<void()> onInitComplete) = 0;
  virtual void ActivateApp() = 0;
  // `parameters` is a JSON object of text keys and values, or nothing.
  virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                           const std::optional<Engine::Json>& parameters) = 0;
};

}  // namespace Analytics
