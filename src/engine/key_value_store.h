#pragma once

#include <cstdint>
#include <string>

namespace Engine {

// Persistent settings of integers and strings. A key holds one kind at a time; reading it as
// the other kind gives the default.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const = 0;
  virtual void SetInt(const std::string& key, std::int32_t value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
};

}  // namespace Engine
