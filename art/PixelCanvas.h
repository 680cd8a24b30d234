#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "art/VectorPath.h"

namespace art {

// Straight (not premultiplied) colour, each channel in [0, 1].
struct Rgba {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;
  static constexpr Rgba FromArgb(std::uint32_t argb) {
    auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFFu) / 255; };
    return {channel(16), channel(8), channel(0), channel(24)};
  }
  Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

inline Rgba Mix(Rgba from, Rgba to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

// Coverage in [0, 1] per pixel, row by row from the top.
struct AlphaMask {
  int width = 0;
  int height = 0;
  std::vector<float> alpha;
  float At(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
};

// An RGBA image the card art is painted on, composited with "over" in premultiplied floats so
// soft edges laid on transparent corners keep their true colour. Paths and paint positions are
// in the art's design units, `scaleX` by `scaleY` pixels each, so one drawing serves any size.
class PixelCanvas {
 public:
  PixelCanvas(int width, int height, float scaleX = 1, float scaleY = 1);

  int Width() const { return width_; }
  int Height() const { return height_; }
  float ScaleX() const { return scaleX_; }
  float ScaleY() const { return scaleY_; }

  // Nonzero fill with exact-area anti-aliasing.
  void Fill(const VectorPath& path, Rgba color);
  // As Fill, with the colour taken per pixel from `paint`, at the pixel's centre in design units.
  void Fill(const VectorPath& path, const std::function<Rgba(float x, float y)>& paint);
  // Lays `mask` stretched over a box of width x height pixels with its top-left corner at pixel
  // (x, y), fractions and all, each pixel taking the mask's average over it (which brings
  // oversampled text down cleanly); turned half a turn within the box when `halfTurn`.
  void Stamp(const AlphaMask& mask, float x, float y, float width, float height, Rgba color,
             bool halfTurn = false);

  std::vector<std::uint32_t> ToArgb() const;

 private:
  struct Premultiplied {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
  };
  void Blend(int x, int y, Rgba color, float coverage);
  template <typename Paint>
  void FillWith(const VectorPath& path, const Paint& paint);

  int width_;
  int height_;
  float scaleX_;
  float scaleY_;
  std::vector<Premultiplied> pixels_;
};

}  // namespace art
