#pragma once

namespace platform {
class Engine;
}

// Registers the card art and the sounds under the game's resource paths. The sounds are
// synthesised on workers, each ready before it is first played; the art is only painted by the
// renderer, at the size it is drawn.
void RegisterGeneratedAssets(platform::Engine& engine);
