#pragma once

#include "art/PixelCanvas.h"

namespace art {

inline constexpr int kCardBackCount = 8;

// One of the eight back designs, 0 .. kCardBackCount - 1, at width x height pixels: each its own
// colour and pattern inside a white margin.
PixelCanvas DrawCardBack(int design, int width, int height);

}  // namespace art
