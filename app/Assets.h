#pragma once

namespace platform {
class Engine;
}

// Draws the card art, synthesises the sounds and registers them under the game's resource paths.
void RegisterGeneratedAssets(platform::Engine& engine);
