#pragma once

#include <string>

#include "platform/Sprite.h"

namespace platform {

// Writes the sprite's pixels (0xAARRGGBB) as a PNG file; false, with the reason, when it cannot.
bool SavePicture(const Sprite& picture, const std::string& path, std::string& error);

}  // namespace platform
