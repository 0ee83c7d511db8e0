#pragma once

// The state of the game: what the screens show.
enum class GameStatus { Menu = 0, Shop = 1, Ride = 2, Fly = 3 };
