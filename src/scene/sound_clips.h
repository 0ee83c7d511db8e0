#pragma once

#include "engine/audio_clip.h"

// The game's sounds, synthesised in code: we ship no sound files.
struct SoundClips {
  Engine::AudioClipPtr buttonClip;
  Engine::AudioClipPtr backgroundClip;
  Engine::AudioClipPtr jumpClip;
  Engine::AudioClipPtr destroyBlockClip;
  Engine::AudioClipPtr destroyPlayerClip;
  Engine::AudioClipPtr winClip;
};

// Builds every clip afresh.
SoundClips MakeSoundClips();

// The clips, shared from their first building on (they never change). Built the first time they
// are asked for, unless StartMakingGameSoundClips began building them before.
const SoundClips& GameSoundClips();

// Begins building the game's clips on a thread of their own, so that the music's synthesis runs
// while the game opens its store, its sound device and its window.
void StartMakingGameSoundClips();
