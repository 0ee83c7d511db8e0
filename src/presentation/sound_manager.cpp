#include "presentation/sound_manager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/time.h"

namespace {

// Semitones above the clip of each break along a press: a major pentatonic climb to the octave,
// which stays sweet whichever steps a hold reaches, then holds at the top.
constexpr std::array<float, 6> kBreakSteps{0.0f, 2.0f, 4.0f, 7.0f, 9.0f, 12.0f};

float BreakPitch(int breakInPress) {
  const int step = std::clamp(breakInPress - 1, 0, static_cast<int>(kBreakSteps.size()) - 1);
  return std::exp2(kBreakSteps[static_cast<std::size_t>(step)] / 12.0f);
}

}  // namespace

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

void SoundManager::PlayDestroyBlockMusic(int breakInPress) {
  if (!clips.destroyBlockClip) return;
  const double now = Engine::Time::UnscaledTime();
  const auto voice = std::min_element(breakEnds_.begin(), breakEnds_.end());
  if (*voice > now) return;
  const float pitch = BreakPitch(breakInPress);
  actionAudioSource->PlayOneShot(clips.destroyBlockClip, 1.0f, pitch);
  *voice = now + clips.destroyBlockClip->Length() / pitch;
}

void SoundManager::PlayDestroyPlayerMusic() {
  if (clips.destroyPlayerClip) actionAudioSource->PlayOneShot(clips.destroyPlayerClip);
}

void SoundManager::PlayWinMusic() {
  if (clips.winClip) actionAudioSource->PlayOneShot(clips.winClip);
}

void SoundManager::PlayLoseMusic() {
  if (clips.loseClip) actionAudioSource->PlayOneShot(clips.loseClip);
}

void SoundManager::PlayChargeMusic() {
  if (clips.chargeClip) actionAudioSource->PlayOneShot(clips.chargeClip);
}

void SoundManager::PlayCoinMusic() {
  if (clips.coinClip) actionAudioSource->PlayOneShot(clips.coinClip);
}

void SoundManager::PlayCountTickMusic() {
  if (clips.countTickClip) actionAudioSource->PlayOneShot(clips.countTickClip);
}

void SoundManager::PlayCoinArrivalMusic() {
  if (clips.coinArrivalClip) actionAudioSource->PlayOneShot(clips.coinArrivalClip);
}

// The button source is left alone.
void SoundManager::StopMusic() {
  backgroundAudioSource->Stop();
  actionAudioSource->Stop();
  breakEnds_.fill(0.0);
}
