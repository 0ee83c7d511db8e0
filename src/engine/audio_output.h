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
  // Plays the clip on top of whatever the source plays; it ends by itself. A pitch of 2 plays it an
  // octave higher in half the time.
  virtual void PlayOneShot(int sourceId, const AudioClipPtr& clip, float volume, float pitch) = 0;
  // Stops the source's voice and every one-shot it started.
  virtual void Stop(int sourceId) = 0;
};

// An output with no device: counts what was played, by clip name, and keeps the pitch of each
// clip's last play.
class RecordingAudio : public AudioOutput {
 public:
  void Play(int sourceId, const AudioClipPtr& clip, bool loop, float volume) override;
  void PlayOneShot(int sourceId, const AudioClipPtr& clip, float volume, float pitch) override;
  void Stop(int sourceId) override;

  const std::map<std::string, int>& PlayCounts() const { return playCounts_; }
  int PlayCount(const std::string& clipName) const;
  // 1 for a clip played as it is, or never played.
  float LastPitch(const std::string& clipName) const;

 private:
  void Count(const AudioClipPtr& clip, float pitch);

  std::map<std::string, int> playCounts_;
  std::map<std::string, float> lastPitches_;
};

}  // namespace Engine
