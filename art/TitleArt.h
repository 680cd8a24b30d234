#pragma once

#include <vector>

#include "platform/Sprite.h"

namespace art {

// The title screen's pictures, as sprites that paint themselves at the size they are drawn, each
// reporting the size it is designed at (layout units of the 1080-wide portrait screen):
//   "Menu/background"  135 x 240   the felt behind the menus, lighter under the title
//   "Menu/rays"        1200 x 1200 a soft golden burst of light behind the title
//   "Menu/title"       1000 x 340  the "Brindle" wordmark, cast in gold
//   "Menu/subtitle"    820 x 130   a red ribbon reading "KLONDIKE TOURNAMENT"
//   "Menu/cardfan"     820 x 560   a hand of five cards, Ten to Ace
//   "Menu/crown"       300 x 230   a gold crown set with stones
//   "Menu/sparkle"     64 x 64     a four-pointed glint, white to be tinted
//   "Menu/goldbutton"  600 x 160   the main control: a glossy gold pill
//   "Menu/glassbutton" 520 x 120   a further control: dark glass with a gold rim
// The wordmark, ribbon, crown and cards are drawn once, finely, on their first paint and
// resampled after, so a picture that grows or shrinks on screen is not drawn again each time.
// Without a font the wordmark and the ribbon's text are left out.
std::vector<platform::SpriteRef> GenerateTitleArt();

}  // namespace art
