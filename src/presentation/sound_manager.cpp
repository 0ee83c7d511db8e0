#include "presentation/sound_manager.h"

Engine::Ref<SoundManager> SoundManager::Instance;

void SoundManager::ResetClassState() { Instance = nullptr; }

// No check for a second sound player: the last one created wins.
void SoundManager::Awake() { Instance = this; }

void SoundManager::PlayButtonMusic() {
  if (!buttonClip) return;
  buttonAudioSource->clip = buttonClip;
  buttonAudioSource->Play();
}

void SoundManager::PlayBackgroundMusic() {
  if (!backgroundClip) return;
  backgroundAudioSource->clip = backgroundClip;
  backgroundAudioSource->Play();
}

void SoundManager::PlayJumpMusic() {
  if (jumpClip) actionAudioSource->PlayOneShot(jumpClip);
}

void SoundManager::PlayDestroyBlockMusic() {
  if (destroyBlockClip) actionAudioSource->PlayOneShot(destroyBlockClip);
}

void SoundManager::PlayDestroyPlayerMusic() {
  if (destroyPlayerClip) actionAudioSource->PlayOneShot(destroyPlayerClip);
}

void SoundManager::PlayWinMusic() {
  if (winClip) actionAudioSource->PlayOneShot(winClip);
}

// The button source is left alone.
void SoundManager::StopMusic() {
  backgroundAudioSource->Stop();
  actionAudioSource->Stop();
}
