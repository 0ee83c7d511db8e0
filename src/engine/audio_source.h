#pragma once

#include "engine/audio_clip.h"
#include "engine/component.h"

namespace Engine {

// Plays clips through the scene's audio output on a voice of its own. One-shots layer on top of
// the voice and never cut what plays. A source that is disabled, or whose object is inactive,
// makes no sound and keeps nothing for later: its calls are ignored.
class AudioSource : public Component {
 public:
  AudioSource();

  AudioClipPtr clip;
  float volume = 1.0f;
  bool loop = false;
  // Plays the clip each time the source is enabled.
  bool playOnAwake = false;

  // Plays the clip from the start, replacing what the voice played.
  void Play();
  // Plays the clip on top of whatever the source plays, at volume times volumeScale and at the
  // pitch (2 an octave up, in half the clip's length; a pitch not above 0 plays nothing).
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f, float pitch = 1.0f);
  // Stops the voice and every one-shot it started.
  void Stop();
  // Whether the voice or a one-shot still sounds, judged from the clip lengths in unscaled time
  // (sound does not pause with the time scale); a looping voice sounds until it is stopped.
  bool IsPlaying() const;

  int Id() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  static int nextId_;

  int id_;
  bool looping_ = false;
  // Whether the output has been given anything since the last stop.
  bool sent_ = false;
  // Unscaled times at which the voice and the last one-shot end.
  double voiceEnd_ = 0.0;
  double oneShotsEnd_ = 0.0;
};

}  // namespace Engine
