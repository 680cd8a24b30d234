#pragma once

#include "platform/sdl/VectorPath.h"

namespace platform {

enum class Suit { Clubs, Diamonds, Hearts, Spades };

// A suit symbol drawn about the origin, y down, two units tall from y = -1 to y = 1.
VectorPath SuitShape(Suit suit);

}  // namespace platform
