#pragma once

// Whether the board is laid out for portrait. The switcher that follows the device's orientation
// arrives with the screen layout; until then the board stays in portrait.
class ScreenOrientationSwitcher {
 public:
  static inline bool isPortrait = true;
  static bool IsPortrait() { return isPortrait; }
};
