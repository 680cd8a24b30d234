#pragma once

#include <vector>

#include "platform/Sprite.h"

namespace art {

// The size the card art is designed at; its sprites report it, and paint at any other.
inline constexpr int kCardArtWidth = 280;
inline constexpr int kCardArtHeight = 392;

// Every card image, as sprites that paint themselves at the size they are drawn: the 52 faces
// "Cards/<suit>/<suit>_<Rank>" (suits clubs, diamonds, hearts, spades; ranks Ace..King spelled
// out) and the eight backs "Cards/covers/Cover", "Cards/covers/Cover1" .. "Cover7". Nothing is
// painted here, and the rank font is only opened for the first face painted. Empty, with a log
// line, when the rank font cannot be found.
std::vector<platform::SpriteRef> GenerateCardArt();

}  // namespace art
