/*
 * Stands in for the audio output and writes down what it is asked to play instead of making sound.
 * AudioCallLog appends one AudioCall per request to a public list, which tests clear and compare
 * with the calls they expect. The stream operator makes a failed comparison readable.
 */
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/audio_output.h"

namespace TestSupport {

// One call made to the audio output.
struct AudioCall {
  // The order matters: the values index the names in the stream operator.
  enum Kind { Play, OneShot, Stop };
  Kind kind = Play;
  int sourceId = 0;
  std::string clip;  // empty for Stop
  bool loop = false;
  float volume = 0.0f;
  float pitch = 1.0f;  // one-shots only

  // Compares every field, floats exactly, so an expected call must leave the fields its kind does
  // not use at their defaults.
  friend bool operator==(const AudioCall&, const AudioCall&) = default;
  friend std::ostream& operator<<(std::ostream& os, const AudioCall& call) {
    static const char* const kKinds[] = {"Play", "OneShot", "Stop"};
    os << kKinds[call.kind] << "(source " << call.sourceId;
    if (call.kind != Stop) os << ", " << call.clip << (call.loop ? ", looped" : "") << ", volume " << call.volume;
    if (call.kind == OneShot) os << ", pitch " << call.pitch;
    return os << ")";
  }
};

// An audio output that keeps every call it is given, in order.
class AudioCallLog : public Engine::AudioOutput {
 public:
  void Play(int sourceId, const Engine::AudioClipPtr& clip, bool loop, float volume) override {
    // A null clip is logged as "<null>" and not dereferenced.
    calls.push_back({AudioCall::Play, sourceId, clip ? clip->Name() : "<null>", loop, volume});
  }
  void PlayOneShot(int sourceId, const Engine::AudioClipPtr& clip, float volume, float pitch) override {
    calls.push_back({AudioCall::OneShot, sourceId, clip ? clip->Name() : "<null>", false, volume, pitch});
  }
  void Stop(int sourceId) override { calls.push_back({AudioCall::Stop, sourceId, "", false, 0.0f}); }

  // The calls made to one source.
  std::vector<AudioCall> For(int sourceId) const {
    std::vector<AudioCall> found;
    for (const AudioCall& call : calls) {
      if (call.sourceId == sourceId) found.push_back(call);
    }
    return found;
  }

  std::vector<AudioCall> calls;
};

}  // namespace TestSupport
