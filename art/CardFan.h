#pragma once

#include "art/CardFace.h"
#include "art/PixelCanvas.h"

namespace art {

inline constexpr int kCardFanWidth = 820;
inline constexpr int kCardFanHeight = 560;

// Five cards of the game's own faces held in a fan, each casting a soft shadow on the ones under
// it: Ten of hearts to Ace of hearts, red and black in turn. width x height pixels.
PixelCanvas DrawCardFan(const FaceGlyphs& glyphs, int width, int height);

}  // namespace art
