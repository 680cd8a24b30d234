#pragma once

#include "art/PixelCanvas.h"
#include "art/SuitShape.h"
#include "art/TextMask.h"

namespace art {

// The framed, double-ended centre of a Jack (rank 11), Queen (12) or King (13): each half an
// emblem of the rank (shield, rose, crown) over the large letter.
void DrawCourtPanel(PixelCanvas& canvas, Suit suit, int rank, Rgba ink, const TextInk& letter);

}  // namespace art
