#pragma once

#include "platform/Math.h"
#include "platform/Sprite.h"

// The board's own chrome. There are no asset files for it: its sprites are made once per program,
// on first use, and shared by every board scene built; each paints itself at the size it is
// drawn.
namespace board_art {

// A card in layout units: the size the card-shaped pieces are drawn for.
inline constexpr platform::Vec2 kCardSize{144, 200};
// How far the glow reaches beyond the card-shaped place it rims.
inline constexpr float kGlowMargin = 24;
// The warm gold of sparks and of the winner's badge.
inline constexpr platform::Color kGold{1, 0.86f, 0.45f, 1};

struct Sprites {
  platform::SpriteRef slot;       // a pile's empty place, a translucent card outline
  platform::SpriteRef glow;       // a soft rim around a card's place, kGlowMargin wide each side
  platform::SpriteRef spark;      // a round soft dot
  platform::SpriteRef recycle;    // a ring broken at the top right, one end an arrowhead
  platform::SpriteRef button;     // a pill
  platform::SpriteRef felt;       // the table, lighter towards the middle
  platform::SpriteRef plate;      // a panel's body: deep green, lit from the top, a gold rim
  platform::SpriteRef gift;       // a wrapped box with a bow, white to be tinted
  platform::SpriteRef scorerow;   // a summary row: a dark glass pill with a thin gold rim
  platform::SpriteRef switchOn;   // an on/off switch, its gold knob to the right
  platform::SpriteRef switchOff;  // the same, its pale knob to the left on a dim track
};

const Sprites& Get();

}  // namespace board_art
