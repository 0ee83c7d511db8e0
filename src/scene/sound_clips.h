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

// The clips, built the first time they are asked for and shared from then on (they never change).
const SoundClips& GameSoundClips();
