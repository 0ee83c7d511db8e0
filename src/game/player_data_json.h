#pragma once

#include <string>

#include "game/player_data.h"

// The saved text of a player record: one JSON object, fields in declared order, no spaces.
std::string PlayerDataToJson(const PlayerData& data);

// Reads a record written by PlayerDataToJson. Fields the text lacks keep their defaults; unknown
// fields are ignored. Returns false (with the reason) for text that is not such a record: not
// JSON, a field of the wrong type, or a number outside what a saved game can hold.
bool PlayerDataFromJson(const std::string& text, PlayerData& data, std::string& reason);
