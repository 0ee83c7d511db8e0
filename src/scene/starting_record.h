#pragma once

#include <memory>

#include "game/player_data.h"

// The player record of a fresh installation: no coins and every upgrade track at its start.
std::shared_ptr<PlayerData> StartingPlayerRecord();
