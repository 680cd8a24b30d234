#pragma once

namespace platform {
class Scene;
}

// The first screen: the game's name on the felt while the title screen loads behind it.
void BuildBootScene(platform::Scene& scene);
