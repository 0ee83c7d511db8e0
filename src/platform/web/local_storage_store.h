#pragma once

#include <cstdint>
#include <string>

#include "engine/key_value_store.h"

namespace Web {

// The key-value store in the browser's localStorage, under "huedrop." keys. A value is kept as
// "i:<number>" or "s:<text>" so that a key holds one kind at a time, as on the desktop. Each set
// is written at once; WriteTogether tells whether the browser took them all.
class LocalStorageStore final : public Engine::KeyValueStore {
 public:
  // Whether the browser keeps what the game writes (not in some private modes, nor when full).
  static bool Writable();
  static constexpr const char* kNotKept =
      "this browser does not keep the game's progress (its storage is off, private or full)";

  bool HasKey(const std::string& key) const override;
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
  void SetInt(const std::string& key, std::int32_t value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  bool WriteTogether(const std::function<void()>& writes) override;
  std::string WhyNotSaved() const override { return kNotKept; }

 private:
  bool writeFailed_ = false;  // since WriteTogether began
};

}  // namespace Web
