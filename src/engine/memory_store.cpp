/*
 * Keeps settings in a map whose values are either an integer or a string, so a key has one kind at
 * a time and the last set decides it.
 */
#include "engine/memory_store.h"

namespace Engine {

bool MemoryStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

std::int32_t MemoryStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Null when the key holds a string, which then reads as the default.
  const auto* value = std::get_if<std::int32_t>(&it->second);
  return value ? *value : defaultValue;
}

void MemoryStore::SetInt(const std::string& key, std::int32_t value) { values_[key] = value; }

std::string MemoryStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* value = std::get_if<std::string>(&it->second);
  return value ? *value : defaultValue;
}

void MemoryStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

// Erasing a missing key does nothing.
void MemoryStore::DeleteKey(const std::string& key) { values_.erase(key); }

}  // namespace Engine
