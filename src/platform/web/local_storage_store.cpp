/*
 * Each call goes straight to the browser with no cache in between: a small JavaScript body does
 * the access inside a try block and turns an exception into 0. Reads share one helper, which gives
 * nothing both for an absent key and for storage that cannot be read, so callers then use their
 * default. Sets and deletes gather their failures in one flag, which WriteTogether clears before
 * its callback and reports after it.
 */
#include "platform/web/local_storage_store.h"

#include <emscripten.h>

#include <charconv>
#include <cstdlib>
#include <optional>

namespace Web {
namespace {

// localStorage may be missing or refuse writes (private browsing, a full quota): the write is then
// reported as failed, and the game plays on, keeping it and saying so.
// The bodies below are JavaScript, which the formatter would break.
// clang-format off
EM_JS(char*, ReadItem, (const char* key), {
  try {
    const value = window.localStorage.getItem("huedrop." + UTF8ToString(key));
    if (value === null) return 0;
    // lengthBytesUTF8 leaves out the closing zero byte, hence the one more: "i:7" takes 4 bytes.
    const size = lengthBytesUTF8(value) + 1;
    const text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
  } catch (error) {
    return 0;
  }
});

EM_JS(int, WriteItem, (const char* key, const char* value), {
  try {
    window.localStorage.setItem("huedrop." + UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (error) {
    return 0;
  }
});

EM_JS(int, RemoveItem, (const char* key), {
  try {
    window.localStorage.removeItem("huedrop." + UTF8ToString(key));
    return 1;
  } catch (error) {
    return 0;
  }
});

EM_JS(int, StorageTakesWrites, (), {
  try {
    window.localStorage.setItem("huedrop.probe", "1");
    window.localStorage.removeItem("huedrop.probe");
    return 1;
  } catch (error) {
    return 0;
  }
});
// clang-format on

std::optional<std::string> Read(const std::string& key) {
  char* text = ReadItem(key.c_str());
  if (text == nullptr) return std::nullopt;
  std::string value(text);
  // ReadItem allocated the text with _malloc, and the string above holds its own copy by now.
  std::free(text);
  return value;
}

}  // namespace

bool LocalStorageStore::HasKey(const std::string& key) const { return Read(key).has_value(); }

std::int32_t LocalStorageStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
  const std::optional<std::string> value = Read(key);
  if (!value || value->rfind("i:", 0) != 0) return defaultValue;
  std::int32_t number = 0;
  const char* begin = value->data() + 2;
  const char* end = value->data() + value->size();
  const auto [at, error] = std::from_chars(begin, end, number);
  // The number must fill the rest of the value: "i:12x" stops before the end and "i:3000000000"
  // overflows 32 bits, so both give the default.
  return error == std::errc() && at == end ? number : defaultValue;
}

bool LocalStorageStore::Writable() { return StorageTakesWrites() != 0; }

void LocalStorageStore::SetInt(const std::string& key, std::int32_t value) {
  // Or-ing keeps an earlier failure in the group when this write succeeds.
  writeFailed_ |= WriteItem(key.c_str(), ("i:" + std::to_string(value)).c_str()) == 0;
}

std::string LocalStorageStore::GetString(const std::string& key, const std::string& defaultValue) const {
  const std::optional<std::string> value = Read(key);
  if (!value || value->rfind("s:", 0) != 0) return defaultValue;
  return value->substr(2);
}

void LocalStorageStore::SetString(const std::string& key, const std::string& value) {
  writeFailed_ |= WriteItem(key.c_str(), ("s:" + value).c_str()) == 0;
}

void LocalStorageStore::DeleteKey(const std::string& key) { writeFailed_ |= RemoveItem(key.c_str()) == 0; }

// Nothing is rolled back: after false, the writes that did succeed stay stored.
bool LocalStorageStore::WriteTogether(const std::function<void()>& writes) {
  writeFailed_ = false;
  writes();
  return !writeFailed_;
}

}  // namespace Web
