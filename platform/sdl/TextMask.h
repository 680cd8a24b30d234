#pragma once

#include <string>

#include <SDL_ttf.h>

#include "platform/sdl/PixelCanvas.h"

namespace platform {

// Text as coverage, sized by its capital height so "A", "10" and "Q" line up in a card corner.
struct TextMask {
  AlphaMask mask;
  int aboveCap = 0;  // rows of the mask above the capital line (round letters overshoot it)
};

// Renders text in one TrueType font through SDL_ttf, oversampled and brought down to the size
// asked for, which keeps small corner indexes crisp.
class TextRasterizer {
 public:
  explicit TextRasterizer(const std::string& fontPath);
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  bool IsOpen() const { return font_ != nullptr; }
  // Squeezed horizontally when wider than maxWidth. With `standOnBaseline`, all the ink is fitted
  // between the capital line and the baseline (DejaVu's "J" otherwise hangs below it). Empty when
  // the font is not open.
  TextMask Render(const std::string& text, float capHeight, float maxWidth,
                  bool standOnBaseline = false) const;

 private:
  TTF_Font* font_ = nullptr;
  int capTop_ = 0;    // surface row of the capital line
  int baseline_ = 0;  // surface row of the baseline
};

}  // namespace platform
