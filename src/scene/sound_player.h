#pragma once

#include "engine/scene.h"
#include "presentation/sound_manager.h"

// The "Sound" object: the sound player with every clip and its three sources below it, so that
// switching the object off mutes the game. The music starts by itself whenever the object is on.
SoundManager* BuildSoundPlayer(Engine::Scene& scene);
