#pragma once

#include <cstdint>
#include <string>

#include "engine/key_value_store.h"

namespace Web {

// The key-value store in the browser's localStorage, under "huedrop." keys. A value is kept as
// "i:<number>" or "s:<text>" so that a key holds one kind at a time, as on the desktop. Each set
// is written at once.
class LocalStorageStore final : public Engine::KeyValueStore {
 public:
  bool HasKey(const std::string& key) const override;
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
  void SetInt(const std::string& key, std::int32_t value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
};

}  // namespace Web
