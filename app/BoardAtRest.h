#pragma once

#include <string>

namespace platform {
class Engine;
}

// The scene has loaded and deals its cards from the board manager's pool.
bool BoardStarted();

// What keeps the board from being at rest, as a comma-separated list of reasons; "" once nothing
// does: no action running or waiting, no card counted in move or in the air, no task running (a
// deal, a flip, a shake, an overlay still fading), no landing still to be laid out. Whether the
// player may act is another question: a locked board can be at rest.
std::string WhyNotAtRest(const platform::Engine& engine);
