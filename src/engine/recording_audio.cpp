/*
 * Plays no sound but tallies plays and the latest pitch under each clip's name, so Play and
 * PlayOneShot add to the same count and clips sharing a name are counted together.
 */
#include "engine/audio_output.h"

namespace Engine {

void RecordingAudio::Play(int, const AudioClipPtr& clip, bool, float) { Count(clip, 1.0f); }

void RecordingAudio::PlayOneShot(int, const AudioClipPtr& clip, float, float pitch) { Count(clip, pitch); }

void RecordingAudio::Stop(int) {}

void RecordingAudio::Count(const AudioClipPtr& clip, float pitch) {
  if (!clip) return;
  playCounts_[clip->Name()] += 1;
  lastPitches_[clip->Name()] = pitch;
}

int RecordingAudio::PlayCount(const std::string& clipName) const {
  auto it = playCounts_.find(clipName);
  return it == playCounts_.end() ? 0 : it->second;
}

// An unplayed clip reads as 1, the same pitch Play records.
float RecordingAudio::LastPitch(const std::string& clipName) const {
  auto it = lastPitches_.find(clipName);
  return it == lastPitches_.end() ? 1.0f : it->second;
}

}  // namespace Engine
