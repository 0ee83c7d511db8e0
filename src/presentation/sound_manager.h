#pragma once

#include <utility>

#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/object.h"

// The game's sounds, one clip each.
struct SoundClips {
  Engine::AudioClipPtr buttonClip;
  Engine::AudioClipPtr backgroundClip;
  Engine::AudioClipPtr jumpClip;
  Engine::AudioClipPtr destroyBlockClip;
  Engine::AudioClipPtr destroyPlayerClip;
  Engine::AudioClipPtr winClip;
};

// The sound player's values set in the scene; they are private fields of the sound player.
struct SoundManagerSceneValues {
  Engine::Ref<Engine::AudioSource> backgroundAudioSource;
  Engine::Ref<Engine::AudioSource> actionAudioSource;
  Engine::Ref<Engine::AudioSource> buttonAudioSource;
  SoundClips clips;
};

// Plays the game's sounds: the music, the effects of play layered on the action source, and the
// button click. A sound whose clip is unset is skipped. Muting is done from outside, by switching
// this object (which holds the sources) off.
class SoundManager : public Engine::Component, private SoundManagerSceneValues {
 public:
  using SceneValues = SoundManagerSceneValues;

  explicit SoundManager(SceneValues values) : SceneValues(std::move(values)) {}

  static Engine::Ref<SoundManager> Instance;

  void Awake() override;

  void PlayButtonMusic();
  void PlayBackgroundMusic();
  void PlayJumpMusic();
  void PlayDestroyBlockMusic();
  void PlayDestroyPlayerMusic();
  void PlayWinMusic();
  void StopMusic();

  static void ResetClassState();
};
