#include "presentation/sound_manager.h"

Engine::Ref<SoundManager> SoundManager::Instance;

void SoundManager::ResetClassState() { Instance = nullptr; }

// No check for a second sound player: the last one created wins.
void SoundManager::Awake() { Instance = this; }

void SoundManager::PlayButtonMusic() {
  if (!clips.buttonClip) return;
  buttonAudioSource->clip = clips.buttonClip;
  buttonAudioSource->Play();
}

void SoundManager::PlayBackgroundMusic() {
  if (!clips.backgroundClip) return;
  backgroundAudioSource->clip = clips.backgroundClip;
  backgroundAudioSource->Play();
}

void SoundManager::PlayJumpMusic() {
  if (clips.jumpClip) actionAudioSource->PlayOneShot(clips.jumpClip);
}

void SoundManager::PlayDestroyBlockMusic() {
  if (clips.destroyBlockClip) actionAudioSource->PlayOneShot(clips.destroyBlockClip);
}

void SoundManager::PlayDestroyPlayerMusic() {
  if (clips.destroyPlayerClip) actionAudioSource->PlayOneShot(clips.destroyPlayerClip);
}

void SoundManager::PlayWinMusic() {
  if (clips.winClip) actionAudioSource->PlayOneShot(clips.winClip);
}

// The button source is left alone.
void SoundManager::StopMusic() {
  backgroundAudioSource->Stop();
  actionAudioSource->Stop();
}
