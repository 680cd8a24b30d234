#pragma once

#include <vector>

#include "platform/Sprite.h"

namespace art {

// The sizes the countdown's pictures are designed at; the sprites report them and paint at any
// other. Each has room around its plate for the plate's shadow.
inline constexpr int kTimerBadgeWidth = 640;
inline constexpr int kTimerBadgeHeight = 280;
inline constexpr int kCountdownArtSize = 300;

// The match countdown's pictures, as sprites that paint themselves at the size they are drawn:
// the warnings "Timer/threemin", "Timer/twomin", "Timer/onemin", "Timer/thirtysec" and the
// "Timer/timeup" badge (a rounded plate with its time in large figures), and the round
// "Timer/countdown1" .. "Timer/countdown10" of the last ten seconds. Their text is rendered on
// the first paint of each; without a font they paint their plates alone.
std::vector<platform::SpriteRef> GenerateTimerArt();

}  // namespace art
