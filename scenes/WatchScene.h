#pragma once

namespace platform {
class Scene;
}

inline constexpr const char* kWatchScene = "WatchWin";

// The board of the last match dealt again, on which a winning line of its deal plays by itself:
// the board scene with none of what plays a match (no countdown, no summary and no submission, no
// progression, no ads, none of the player's controls or keys), and a bar that says how far the
// line has come with the Back control.
void BuildWatchScene(platform::Scene& scene);
