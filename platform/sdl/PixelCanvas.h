#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sdl/VectorPath.h"

namespace platform {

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

// Area-averaged resize; squeezes wide text into a column and brings oversampled glyphs down.
AlphaMask Resample(const AlphaMask& source, int width, int height);

// An RGBA image the card art is painted on, composited with "over" in premultiplied floats so
// soft edges laid on transparent corners keep their true colour.
class PixelCanvas {
 public:
  PixelCanvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Nonzero fill with exact-area anti-aliasing.
  void Fill(const VectorPath& path, Rgba color);
  // As Fill, with the colour taken per pixel (at its centre) from `paint`.
  void Fill(const VectorPath& path, const std::function<Rgba(float x, float y)>& paint);
  // Lays `mask` with its top-left at (x, y), turned half a turn within its box when `halfTurn`.
  void Stamp(const AlphaMask& mask, int x, int y, Rgba color, bool halfTurn = false);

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
  std::vector<Premultiplied> pixels_;
};

}  // namespace platform
