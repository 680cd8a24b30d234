#pragma once

#include "platform/Graphic.h"
#include "platform/Sprite.h"

// A picture from a texture made at run time (a downloaded avatar, say).
namespace platform {

class RawImage : public Graphic {
 public:
  SpriteRef texture;
};

}  // namespace platform
