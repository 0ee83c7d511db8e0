/*
 * Sends clips to the scene's audio output under an id of the source's own and works out from clip
 * lengths whether they still sound. Play and PlayOneShot note the end times, IsPlaying compares
 * them with the clock, and Stop clears them.
 */
#include "engine/audio_source.h"

#include <algorithm>

#include "engine/audio_output.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace Engine {

int AudioSource::nextId_ = 1;

AudioSource::AudioSource() : id_(nextId_++) {}

void AudioSource::Play() {
  if (!clip || !IsActiveAndEnabled()) return;
  GetScene().Audio().Play(id_, clip, loop, volume);
  sent_ = true;
  // Copied so that changing loop later does not alter what IsPlaying says of the voice already
  // sent.
  looping_ = loop;
  voiceEnd_ = Time::UnscaledTime() + clip->Length();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale, float pitch) {
  if (!oneShot || !IsActiveAndEnabled() || !(pitch > 0.0f)) return;
  GetScene().Audio().PlayOneShot(id_, oneShot, volume * volumeScale, pitch);
  sent_ = true;
  // A short one-shot must not cut the estimate of a longer one. A 2 s clip at pitch 2 ends after 1
  // s.
  oneShotsEnd_ = std::max(oneShotsEnd_, Time::UnscaledTime() + oneShot->Length() / pitch);
}

void AudioSource::Stop() {
  // An inactive source was silenced when it went off, so there is nothing left to stop.
  if (sent_) GetScene().Audio().Stop(id_);
  sent_ = false;
  looping_ = false;
  voiceEnd_ = 0.0;
  oneShotsEnd_ = 0.0;
}

bool AudioSource::IsPlaying() const {
  if (!sent_) return false;
  return looping_ || Time::UnscaledTime() < std::max(voiceEnd_, oneShotsEnd_);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace Engine
