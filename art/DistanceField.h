#pragma once

#include <vector>

#include "art/PixelCanvas.h"

namespace art {

// How far each pixel is from a shape's edge, in pixels: negative inside, positive outside. The
// title art paints by it: strokes, bevels, glows and shadows of any width are then one read each.
class DistanceField {
 public:
  // The shape is every pixel at least half covered.
  explicit DistanceField(const AlphaMask& coverage);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Between pixel centres, bilinearly; far outside beyond the edges of the field.
  float At(float x, float y) const;
  // The direction of steepest increase (outward), not normalised.
  void Gradient(float x, float y, float& gx, float& gy) const;

 private:
  float Cell(int x, int y) const;
  void Smooth();

  int width_;
  int height_;
  std::vector<float> distance_;
};

}  // namespace art
