#pragma once

#include <map>
#include <variant>

#include "engine/key_value_store.h"

namespace Engine {

// A key-value store that lives in memory only (tests, and a fallback when no file can be used).
class MemoryStore : public KeyValueStore {
 public:
  bool HasKey(const std::string& key) const override;
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
  void SetInt(const std::string& key, std::int32_t value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;

 private:
  std::map<std::string, std::variant<std::int32_t, std::string>, std::less<>> values_;
};

}  // namespace Engine
