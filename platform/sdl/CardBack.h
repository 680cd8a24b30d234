#pragma once

#include "platform/sdl/PixelCanvas.h"

namespace platform {

inline constexpr int kCardBackCount = 8;

// One of the eight back designs, 0 .. kCardBackCount - 1: each its own colour and pattern inside
// a white margin.
PixelCanvas DrawCardBack(int design);

}  // namespace platform
