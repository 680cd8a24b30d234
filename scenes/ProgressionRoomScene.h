#pragma once

#include "platform/Scene.h"

// The platform's progression room: the player's card, the goals, and the cosmetics by family.
void BuildProgressionRoomScene(platform::Scene& scene);

// The studio's page that the social items open.
inline constexpr const char* kStudioPage = "https://brindle.example/community";
