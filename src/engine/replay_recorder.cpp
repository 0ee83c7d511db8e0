/*
 * Notes what a run found in its store and gathers what it was given each frame. FirstReadStore
 * looks up a key's value before passing the call on, and ReplayRecorder holds events until
 * EndFrame packs them with the frame's time.
 */
#include "engine/replay_recorder.h"

namespace Engine {

void FirstReadStore::Note(const std::string& key) const {
  // Later calls change nothing, so a value the run itself wrote does not replace the one it found.
  if (first_.count(key) != 0) return;
  first_.emplace(key, ReplayStoredValue{key, StoredInt(inner_, key), StoredText(inner_, key)});
}

bool FirstReadStore::HasKey(const std::string& key) const {
  Note(key);
  return inner_.HasKey(key);
}

std::int32_t FirstReadStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
  Note(key);
  return inner_.GetInt(key, defaultValue);
}

void FirstReadStore::SetInt(const std::string& key, std::int32_t value) {
  Note(key);
  inner_.SetInt(key, value);
}

std::string FirstReadStore::GetString(const std::string& key, const std::string& defaultValue) const {
  Note(key);
  return inner_.GetString(key, defaultValue);
}

void FirstReadStore::SetString(const std::string& key, const std::string& value) {
  Note(key);
  inner_.SetString(key, value);
}

void FirstReadStore::DeleteKey(const std::string& key) {
  Note(key);
  inner_.DeleteKey(key);
}

std::vector<ReplayStoredValue> FirstReadStore::FirstValues() const {
  std::vector<ReplayStoredValue> values;
  for (const auto& [key, value] : first_) {
    // A key that held nothing is left out, so LoadReplayStart does not set it.
    if (value.number || value.text) values.push_back(value);
  }
  return values;
}

void LoadReplayStart(KeyValueStore& store, const std::vector<ReplayStoredValue>& start) {
  for (const ReplayStoredValue& value : start) {
    // A value with both kinds is loaded as its number.
    if (value.number) {
      store.SetInt(value.key, *value.number);
    } else if (value.text) {
      store.SetString(value.key, *value.text);
    }
  }
}

void ReplayRecorder::EndFrame(float seconds) {
  frames_.Add(seconds, pending_);
  pending_.clear();  // keeps its room for the next frame's
  // keep_ is tested first because keepEvery_ is 0 until KeepEvery sets it, and it must not divide
  // by 0.
  if (keep_ && frames_.Count() % keepEvery_ == 0) keep_(frames_);
}

}  // namespace Engine
