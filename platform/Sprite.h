#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// An image: pixels as 0xAARRGGBB, row by row from the top. Headless runs may register sprites
// with a size and no pixels; only a renderer needs them.
struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace platform
