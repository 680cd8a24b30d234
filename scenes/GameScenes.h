#pragma once

#include "platform/Engine.h"

// The game's build list, by index: 0 boot, 1 the title menu, 2 treasures, 3 the board, then the
// platform's own screens (lobby, results, progression room), the art gallery and the board that
// plays a winning line; and the platform's bridge, in the scene that survives every load, set to
// hand the board, the menu, the progression room and the watched board to the platform.
inline constexpr const char* kBoardScene = "Board";
void SetUpGameScenes(platform::Engine& engine);
