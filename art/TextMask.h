#pragma once

#include <memory>
#include <string>

#include "art/PixelCanvas.h"

namespace art {

// Text as the rasteriser renders it, far larger than it is ever drawn, so that laying it down at
// any size anti-aliases it; card art painted at several sizes renders its text once.
struct TextInk {
  AlphaMask mask;       // the ink's bounding box
  float capHeight = 0;  // rows of the mask a capital spans
  float aboveCap = 0;   // rows of the mask above the capital line (round letters overshoot it)
};

// The ink's box, in pixels, at the size where a capital is `capHeight` tall, so "A", "10" and "Q"
// line up in a card corner.
struct InkBox {
  float width = 0;
  float height = 0;
  float aboveCap = 0;
};

// The box with its width stretched by `stretch` and squeezed to `maxWidth` when still wider.
InkBox Fit(const TextInk& ink, float capHeight, float maxWidth, float stretch = 1);

// Renders text in one TrueType font through SDL_ttf, oversampled, which keeps small corner
// indexes crisp. The only part of the card art that draws through SDL: the font stays behind
// `Font`, so no SDL header reaches the art's includers.
class TextRasterizer {
 public:
  explicit TextRasterizer(const std::string& fontPath);
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  bool IsOpen() const { return font_ != nullptr; }
  // With `standOnBaseline`, all the ink counts as capital height, so it fits between the capital
  // line and the baseline (DejaVu's "J" otherwise hangs below it). Empty when the font is not
  // open.
  TextInk Render(const std::string& text, bool standOnBaseline = false) const;

 private:
  struct Font;
  std::unique_ptr<Font> font_;
  int capTop_ = 0;    // surface row of the capital line
  int baseline_ = 0;  // surface row of the baseline
};

}  // namespace art
