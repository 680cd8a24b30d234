#pragma once

#include "platform/Scene.h"

// The tournament platform's own screens, drawn like the game: its lobby and the results of a
// match (its progression room stands in scenes/ProgressionRoomScene).
void BuildLobbyScene(platform::Scene& scene);
void BuildResultsScene(platform::Scene& scene);
