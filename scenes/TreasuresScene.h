#pragma once

namespace platform {
class Scene;
}

// The player's treasures: the best score of today and of all time, the gift meter, and the
// "BackButton" to the title screen.
void BuildTreasuresScene(platform::Scene& scene);
