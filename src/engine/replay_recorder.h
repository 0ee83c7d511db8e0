#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/key_value_store.h"
#include "engine/replay.h"

namespace Engine {

// A store that passes every call on to the store it wraps and notes, for each key, what that store
// held when the run first touched it: the saved game a replay starts from.
class FirstReadStore : public KeyValueStore {
 public:
  explicit FirstReadStore(KeyValueStore& inner) : inner_(inner) {}

  bool HasKey(const std::string& key) const override;
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
  void SetInt(const std::string& key, std::int32_t value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  bool WriteTogether(const std::function<void()>& writes) override { return inner_.WriteTogether(writes); }
  std::string WhyNotSaved() const override { return inner_.WhyNotSaved(); }
  bool SavesFailing() const override { return inner_.SavesFailing(); }
  bool RetryUnsavedWrites() override { return inner_.RetryUnsavedWrites(); }

  // Each key the run touched, as it was before.
  std::vector<ReplayStoredValue> FirstValues() const;

 private:
  void Note(const std::string& key) const;

  KeyValueStore& inner_;
  mutable std::map<std::string, ReplayStoredValue> first_;
};

// A store in memory holding what a replay's run found.
void LoadReplayStart(KeyValueStore& store, const std::vector<ReplayStoredValue>& start);

// What a front end hands the game, kept frame by frame as it comes.
class ReplayRecorder {
 public:
  void Event(const ReplayEvent& event) { pending_.push_back(event); }
  // The frame's events end with its time.
  void EndFrame(float seconds);
  const ReplayFrameWriter& Frames() const { return frames_; }
  // Hands the frames so far to `keep` after every `frames` frames, for a copy that outlives a crash.
  void KeepEvery(std::uint64_t frames, std::function<void(const ReplayFrameWriter&)> keep) {
    keepEvery_ = frames;
    keep_ = std::move(keep);
  }

 private:
  std::vector<ReplayEvent> pending_;
  ReplayFrameWriter frames_;
  std::uint64_t keepEvery_ = 0;
  std::function<void(const ReplayFrameWriter&)> keep_;
};

}  // namespace Engine
