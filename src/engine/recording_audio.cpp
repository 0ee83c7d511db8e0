#include "engine/audio_output.h"

namespace Engine {

void RecordingAudio::Play(int, const AudioClipPtr& clip, bool, float) {
  if (clip) playCounts_[clip->Name()] += 1;
}

void RecordingAudio::PlayOneShot(int, const AudioClipPtr& clip, float) {
  if (clip) playCounts_[clip->Name()] += 1;
}

void RecordingAudio::Stop(int) {}

int RecordingAudio::PlayCount(const std::string& clipName) const {
  auto it = playCounts_.find(clipName);
  return it == playCounts_.end() ? 0 : it->second;
}

}  // namespace Engine
