#pragma once

#include <array>

#include "art/PixelCanvas.h"
#include "art/SuitShape.h"
#include "art/TextMask.h"

namespace art {

// The rank text, rendered once and fitted to every face at every size: "A", "2" .. "10", "J",
// "Q", "K" for the corners, the last three also the court panels' large letters.
using FaceGlyphs = std::array<TextInk, 13>;

FaceGlyphs RenderFaceGlyphs(const TextRasterizer& bold);

// Hearts and diamonds in a warm red, clubs and spades in a near-black.
Rgba SuitInk(Suit suit);

// rank: 1 (Ace) .. 13 (King); width x height pixels.
PixelCanvas DrawCardFace(Suit suit, int rank, const FaceGlyphs& glyphs, int width, int height);

}  // namespace art
