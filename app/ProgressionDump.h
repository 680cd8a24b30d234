#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class Engine;
}

// The progression's part of the dump: the cosmetics' and advertising keys as stored, the
// progression room's labels, sliders, player and items (null when the room is not up), the board
// scene's progression updater (null outside a match), and the advertisement on screen.
nlohmann::ordered_json ProgressionOf(const platform::Engine& engine);
