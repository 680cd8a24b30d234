/*
 * Plain data for a drawn text: what it says, its size, weight and alignment.
 */
#pragma once

#include <string>

#include "platform/Graphic.h"

namespace platform {

enum class TextAlign { Left, Center, Right };

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 32;  // layout units
  bool bold = false;
  TextAlign align = TextAlign::Center;
};

}  // namespace platform
