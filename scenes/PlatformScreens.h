#pragma once

#include "platform/Scene.h"

// The tournament platform's own screens, drawn like the game: its lobby, the results of a match,
// and its progression room.
void BuildLobbyScene(platform::Scene& scene);
void BuildResultsScene(platform::Scene& scene);
void BuildProgressionRoomScene(platform::Scene& scene);
