#pragma once

namespace platform {
class Resources;
}

// What the board makes at run time from templates: "CardPrefabs/CardPrefab", "RaycastHelper",
// the foundation's sparks and the floating score labels. Registered once per engine.
inline constexpr const char* kSparksTemplate = "Effects/FoundationSparks";
inline constexpr const char* kScoreLabelTemplate = "Effects/ScoreLabel";

void RegisterBoardTemplates(platform::Resources& resources);
