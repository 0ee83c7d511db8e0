#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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
  // Runs the sets and deletes of `writes` so that they are kept all together or, should the
  // program die on the way or one of them fail, none of them; true when they were kept. Here
  // they just run one by one, as is right for a store in memory.
  virtual bool WriteTogether(const std::function<void()>& writes) {
    writes();
    return true;
  }
  // Why the last write that failed was not kept, in a few words for the log.
  virtual std::string WhyNotSaved() const { return {}; }

  // A store that keeps writes it could not save yet and saves them later says so here: while
  // SavesFailing(), values set are read back but not yet kept, and RetryUnsavedWrites() tries
  // again (true once everything is kept).
  virtual bool SavesFailing() const { return false; }
  virtual bool RetryUnsavedWrites() { return true; }
};

// The whole number stored under the key; none when the key is missing or holds something else.
inline std::optional<std::int32_t> StoredInt(const KeyValueStore& store, const std::string& key) {
  // Only a stored number gives the same value whatever the default.
  const std::int32_t value = store.GetInt(key, 0);
  if (value == 0 && store.GetInt(key, 1) == 1) return std::nullopt;
  return value;
}

// The text stored under the key; none when the key is missing or holds something else.
inline std::optional<std::string> StoredText(const KeyValueStore& store, const std::string& key) {
  std::string value = store.GetString(key, "");
  if (value.empty() && store.GetString(key, "?") == "?") return std::nullopt;
  return value;
}

}  // namespace Engine
