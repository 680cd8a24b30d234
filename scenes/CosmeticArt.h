#pragma once

#include <vector>

#include "platform/Sprite.h"

// The cosmetics drawn by code: the table's felts (0 the board's own), the profile frames (0 the
// plain one) and the tab bar's two looks. Made once per program, on first use.
namespace cosmetic_art {

inline constexpr int kBackgrounds = 6;
inline constexpr int kFrames = 6;

struct Sprites {
  std::vector<platform::SpriteRef> felts;
  std::vector<platform::SpriteRef> frames;
  platform::SpriteRef activeTab;
  platform::SpriteRef inactiveTab;
};

const Sprites& Get();

}  // namespace cosmetic_art
