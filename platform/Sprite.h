#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// An image: pixels as 0xAARRGGBB, row by row from the top. Art drawn by code has a painter
// instead, which draws it at whatever pixel size it is asked for, so a renderer can make it at the
// size it is drawn; `width` and `height` are then the size it was designed at. Headless runs may
// register sprites with a size and neither; only a renderer needs pixels.
struct Sprite {
  using Painter = std::function<std::vector<std::uint32_t>(int width, int height)>;

  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  Painter paint;  // called from any thread, so it must keep to its own data
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace platform
