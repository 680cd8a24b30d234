#pragma once

#include "art/CardArt.h"
#include "art/PixelCanvas.h"
#include "art/VectorPath.h"

namespace art {

inline constexpr float kCardCornerRadius = 20;

// A blank card of width x height pixels, drawn on in the design's units.
inline PixelCanvas CardCanvas(int width, int height) {
  return PixelCanvas(width, height, static_cast<float>(width) / kCardArtWidth,
                     static_cast<float>(height) / kCardArtHeight);
}

// The card's rounded rectangle shrunk by `inset` pixels on every side, corners kept concentric.
inline VectorPath CardOutline(float inset) {
  VectorPath path;
  path.AddRoundedRect(inset, inset, kCardArtWidth - inset, kCardArtHeight - inset,
                      kCardCornerRadius - inset);
  return path;
}

}  // namespace art
