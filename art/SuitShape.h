#pragma once

#include "art/VectorPath.h"

namespace art {

enum class Suit { Clubs, Diamonds, Hearts, Spades };

// A suit symbol drawn about the origin, y down, two units tall from y = -1 to y = 1.
VectorPath SuitShape(Suit suit);

}  // namespace art
