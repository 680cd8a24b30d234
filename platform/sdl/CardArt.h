#pragma once

#include <vector>

#include "platform/Sprite.h"

namespace platform {

inline constexpr int kCardArtWidth = 280;
inline constexpr int kCardArtHeight = 392;

// Every card image, drawn at start-up: the 52 faces "Cards/<suit>/<suit>_<Rank>" (suits clubs,
// diamonds, hearts, spades; ranks Ace..King spelled out) and the eight backs
// "Cards/covers/Cover", "Cards/covers/Cover1" .. "Cover7". Empty, with a log line, when the rank
// font cannot be found or opened.
std::vector<SpriteRef> GenerateCardArt();

}  // namespace platform
