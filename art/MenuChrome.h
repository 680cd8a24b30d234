#pragma once

#include <vector>

#include "platform/Sprite.h"

namespace art {

// The plainer pieces of the title screen, each painted straight from a formula at the size it is
// drawn: "Menu/background", "Menu/rays", "Menu/sparkle", "Menu/goldbutton" and
// "Menu/glassbutton" (TitleArt.h tells their sizes).
std::vector<platform::SpriteRef> GenerateMenuChrome();

}  // namespace art
