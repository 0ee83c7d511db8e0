#pragma once

#include <array>
#include <cstddef>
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
  Engine::AudioClipPtr loseClip;
  Engine::AudioClipPtr chargeClip;
  Engine::AudioClipPtr coinClip;
  Engine::AudioClipPtr countTickClip;
  Engine::AudioClipPtr coinArrivalClip;
};

// The sound player's values set in the scene; they are private fields of the sound player.
struct SoundManagerSceneValues {
  Engine::Ref<Engine::AudioSource> backgroundAudioSource;
  Engine::Ref<Engine::AudioSource> actionAudioSource;
  Engine::Ref<Engine::AudioSource> buttonAudioSource;
  SoundClips clips;
};

// Plays the game's sounds: the music, the effects of play and the rewards layered on the action
// source, and the button click. A sound whose clip is unset is skipped. Muting is done from
// outside, by switching this object (which holds the sources) off.
class SoundManager : public Engine::Component, private SoundManagerSceneValues {
 public:
  using SceneValues = SoundManagerSceneValues;

  explicit SoundManager(SceneValues values) : SceneValues(std::move(values)) {}

  static Engine::Ref<SoundManager> Instance;

  void Awake() override;

  void PlayButtonMusic();
  void PlayBackgroundMusic();
  void PlayJumpMusic();
  // The nth block broken in one press (from 1): each further break of the press sounds a step of
  // a rising scale higher, up to its top, so that a hold climbs instead of rattling. At most
  // kBreakVoices breaks sound at once; a break that finds them all ringing is not heard (the climb
  // goes on with the next), so a fast hold stays a run of pops, not a wall of them.
  void PlayDestroyBlockMusic(int breakInPress);
  void PlayDestroyPlayerMusic();
  void PlayWinMusic();
  // The lose window's own cue.
  void PlayLoseMusic();
  void PlayChargeMusic();
  void PlayCoinMusic();
  void PlayCountTickMusic();
  void PlayCoinArrivalMusic();
  void StopMusic();

  static void ResetClassState();

  static constexpr std::size_t kBreakVoices = 2;

 private:
  // Unscaled times at which the breaks sounding now end.
  std::array<double, kBreakVoices> breakEnds_{};
};
