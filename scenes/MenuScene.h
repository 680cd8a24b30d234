#pragma once

namespace platform {
class Scene;
}

// The title screen: the wordmark, its ribbon, a hand of cards and a crown over the felt, with the
// menu music, and the controls "PlayButton" (into the tournament platform) and "TreasuresButton".
void BuildMenuScene(platform::Scene& scene);
