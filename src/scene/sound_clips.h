#pragma once

#include "presentation/sound_manager.h"

// The game's sounds are synthesised in code: we ship no sound files.

// Builds every clip afresh.
SoundClips MakeSoundClips();

// The clips, shared from their first building on (they never change). Built the first time they
// are asked for, unless StartMakingGameSoundClips began building them before.
const SoundClips& GameSoundClips();

// Begins building the game's clips on a thread of their own, so that the music's synthesis runs
// while the game opens its store, its sound device and its window.
void StartMakingGameSoundClips();
