#pragma once

#include "engine/prefab.h"
#include "game/block.h"
#include "game/finish_platform.h"
#include "game/money_collection_trigger.h"
#include "game/player_controller.h"
#include "scene/palette.h"

// A block: the root carries the Block and the tag "Block"; one child per colour, in the
// palette's order, only the first shown.
Engine::Prefab<Block> MakeBlockTemplate(const Palette& palette);

// The platform under the tower, tagged "Finish".
Engine::Prefab<FinishPlatform> MakeFinishPlatformTemplate();

// The character, tagged "Player", with its body and its charge effect (hidden).
Engine::Prefab<PlayerController> MakeCharacterTemplate();

// A coin on a tower's face, picked up as the character passes its height.
Engine::Prefab<Vantor::Level::MoneyCollectionTrigger> MakeCoinTemplate();
