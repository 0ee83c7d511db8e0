#pragma once

#include "engine/particle_system.h"
#include "engine/prefab.h"
#include "game/block_flash.h"
#include "game/timer_pariticle_life.h"

// A puff where the character lands; it removes itself when its particles are gone.
Engine::Prefab<Engine::ParticleSystem> MakeLandingBurstTemplate();

// The shards of a broken character; they remove themselves when done.
Engine::Prefab<Engine::ParticleSystem> MakeDeathBurstTemplate();

// The chips of a broken block, in the character's colour, thrown out from beside the tower.
Engine::Prefab<TimerPariticleLife> MakeBlockBreakBurstTemplate();

// The chips the block itself sheds where it stood, out to its sides; they remove themselves.
Engine::Prefab<Engine::ParticleSystem> MakeBlockChipsTemplate();

// The white flash of a broken block on its face (see BlockFlash).
Engine::Prefab<BlockFlash> MakeBlockFlashTemplate();
