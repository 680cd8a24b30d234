#pragma once

#include <array>

#include "platform/sdl/PixelCanvas.h"
#include "platform/sdl/SuitShape.h"
#include "platform/sdl/TextMask.h"

namespace platform {

// Rank text rendered once and stamped on all four suits.
struct FaceGlyphs {
  std::array<TextMask, 13> index;  // "A", "2" .. "10", "J", "Q", "K" for the corners
  std::array<TextMask, 3> court;   // the large "J", "Q", "K" of the court panels
};

FaceGlyphs RenderFaceGlyphs(const TextRasterizer& bold);

// Hearts and diamonds in a warm red, clubs and spades in a near-black.
Rgba SuitInk(Suit suit);

// rank: 1 (Ace) .. 13 (King).
PixelCanvas DrawCardFace(Suit suit, int rank, const FaceGlyphs& glyphs);

}  // namespace platform
