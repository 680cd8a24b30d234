#pragma once

#include "platform/sdl/PixelCanvas.h"
#include "platform/sdl/SuitShape.h"
#include "platform/sdl/TextMask.h"

namespace platform {

// The framed, double-ended centre of a Jack (rank 11), Queen (12) or King (13): each half an
// emblem of the rank (shield, rose, crown) over the large letter.
void DrawCourtPanel(PixelCanvas& canvas, Suit suit, int rank, Rgba ink, const TextInk& letter);

}  // namespace platform
