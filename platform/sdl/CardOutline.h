#pragma once

#include "platform/sdl/CardArt.h"
#include "platform/sdl/VectorPath.h"

namespace platform {

inline constexpr float kCardCornerRadius = 20;

// The card's rounded rectangle shrunk by `inset` pixels on every side, corners kept concentric.
inline VectorPath CardOutline(float inset) {
  VectorPath path;
  path.AddRoundedRect(inset, inset, kCardArtWidth - inset, kCardArtHeight - inset,
                      kCardCornerRadius - inset);
  return path;
}

}  // namespace platform
