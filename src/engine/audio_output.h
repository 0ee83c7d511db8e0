#pragma once

#include <map>
#include <string>

#include "engine/audio_clip.h"

namespace Engine {

// Where audio sources send their sounds: a real device on a front end with sound, a recorder
// elsewhere. Each source has its own voice id; one-shots layer on top of a source's voice.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Plays the clip on the source's own voice from the start, replacing what it played.
  virtual void Play(int sourceId, const AudioClipPtr& clip, bool loop, float volume) = 0;
  // Plays the clip on top of whatever the source plays; it ends by itself.
  virtual void PlayOneShot(int sourceId, const AudioClipPtr& clip, float volume) = 0;
  // Stops the source's voice and every one-shot it started.
  virtual void Stop(int sourceId) = 0;
};

// An output with no device: counts what was played, by clip name.
class RecordingAudio : public AudioOutput {
 public:
  void Play(int sourceId, const AudioClipPtr& clip, bool loop, float volume) override;
  void PlayOneShot(int sourceId, const AudioClipPtr& clip, float volume) override;
  void Stop(int sourceId) override;

  const std::map<std::string, int>& PlayCounts() const { return playCounts_; }
  int PlayCount(const std::string& clipName) const;

 private:
  std::map<std::string, int> playCounts_;
};

}  // namespace Engine
