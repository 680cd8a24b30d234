#include "art/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

namespace art {
namespace {

// Signed-area accumulation: every edge adds, to the cells it crosses, the share of each cell
// lying to its right, signed by its direction; a running sum along each row then gives the exact
// covered fraction of every pixel.
class Accumulator {
 public:
  Accumulator(int width, int height)
      : width_(width), height_(height), cells_(static_cast<size_t>(width + 2) * height, 0.0f) {}

  void Edge(PathPoint a, PathPoint b) {
    if (a.y == b.y) {
      return;
    }
    float dir = 1;
    if (a.y > b.y) {
      std::swap(a, b);
      dir = -1;
    }
    const float dxdy = (b.x - a.x) / (b.y - a.y);
    const int rowEnd = std::min(height_, static_cast<int>(std::ceil(b.y)));
    for (int row = std::max(0, static_cast<int>(a.y)); row < rowEnd; ++row) {
      const float top = std::max(static_cast<float>(row), a.y);
      const float dy = std::min(static_cast<float>(row + 1), b.y) - top;
      const float x = a.x + (top - a.y) * dxdy;
      Span(row, x, x + dxdy * dy, dy * dir);
    }
  }

  // The row's cells: a running sum along them is minus the coverage (areas wind that way).
  const float* Row(int row) const { return &cells_[static_cast<size_t>(row) * (width_ + 2)]; }

 private:
  // One row's piece of an edge, from xa at its top to xb at its bottom, `d` its signed height.
  void Span(int row, float xa, float xb, float d) {
    float* cells = &cells_[static_cast<size_t>(row) * (width_ + 2)];
    const float lo = std::clamp(std::min(xa, xb), 0.0f, static_cast<float>(width_));
    const float hi = std::clamp(std::max(xa, xb), 0.0f, static_cast<float>(width_));
    const int first = static_cast<int>(lo);
    const int last = static_cast<int>(std::ceil(hi));
    if (last <= first + 1) {
      // Within one cell: the part right of the edge's mean x spills into the next cell.
      const float mid = (xa + xb) * 0.5f - static_cast<float>(first);
      const float inCell = std::clamp(mid, 0.0f, 1.0f);
      cells[first] += d * (1 - inCell);
      cells[first + 1] += d * inCell;
      return;
    }
    // Across several cells: the covered area grows quadratically in the first cell, linearly
    // through the middle ones, and the last takes what is left.
    const float slope = 1 / (hi - lo);
    const float f0 = lo - static_cast<float>(first);
    const float a0 = 0.5f * slope * (1 - f0) * (1 - f0);
    const float f1 = hi - static_cast<float>(last) + 1;
    const float aEnd = 0.5f * slope * f1 * f1;
    cells[first] += d * a0;
    if (last == first + 2) {
      cells[first + 1] += d * (1 - a0 - aEnd);
    } else {
      const float a1 = slope * (1.5f - f0);
      cells[first + 1] += d * (a1 - a0);
      for (int col = first + 2; col < last - 1; ++col) {
        cells[col] += d * slope;
      }
      const float a2 = a1 + static_cast<float>(last - first - 3) * slope;
      cells[last - 1] += d * (1 - a2 - aEnd);
    }
    cells[last] += d * aEnd;
  }

  int width_;
  int height_;
  std::vector<float> cells_;
};

struct Bounds {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
};

using Contours = std::vector<std::vector<PathPoint>>;

Bounds PathBounds(const Contours& contours) {
  float minX = std::numeric_limits<float>::max();
  float minY = minX;
  float maxX = std::numeric_limits<float>::lowest();
  float maxY = maxX;
  for (const auto& contour : contours) {
    for (const auto& p : contour) {
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
  }
  if (minX > maxX) {
    return {};
  }
  return {static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
          static_cast<int>(std::ceil(maxX)) + 1, static_cast<int>(std::ceil(maxY)) + 1};
}

}  // namespace

PixelCanvas::PixelCanvas(int width, int height, float scaleX, float scaleY)
    : width_(width),
      height_(height),
      scaleX_(scaleX),
      scaleY_(scaleY),
      pixels_(static_cast<size_t>(width) * height) {}

void PixelCanvas::Blend(int x, int y, Rgba color, float coverage) {
  const float a = color.a * coverage;
  if (a <= 0) {
    return;
  }
  Premultiplied& p = pixels_[static_cast<size_t>(y) * width_ + x];
  if (a >= 1) {
    p = {color.r, color.g, color.b, 1};
    return;
  }
  const float keep = 1 - a;
  p.r = color.r * a + p.r * keep;
  p.g = color.g * a + p.g * keep;
  p.b = color.b * a + p.b * keep;
  p.a = a + p.a * keep;
}

template <typename Paint>
void PixelCanvas::FillWith(const VectorPath& path, const Paint& paint) {
  Contours contours = path.Contours();
  for (auto& contour : contours) {
    for (auto& p : contour) {
      p = {p.x * scaleX_, p.y * scaleY_};
    }
  }
  // The whole outline is rasterised, even past the canvas, so edges off to the left still count
  // for the pixels they enclose; painting clips to the canvas.
  const Bounds box = PathBounds(contours);
  if (box.x1 <= 0 || box.y1 <= 0 || box.x0 >= width_ || box.y0 >= height_) {
    return;
  }
  const int rows = std::min(box.y1, height_) - box.y0;
  Accumulator acc(box.x1 - box.x0, rows);
  const auto ox = static_cast<float>(box.x0);
  const auto oy = static_cast<float>(box.y0);
  for (const auto& contour : contours) {
    for (size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
      acc.Edge({contour[j].x - ox, contour[j].y - oy}, {contour[i].x - ox, contour[i].y - oy});
    }
  }
  const int xEnd = std::min(box.x1, width_);
  for (int row = std::max(0, -box.y0); row < rows; ++row) {
    const float* cells = acc.Row(row);
    const int y = box.y0 + row;
    float sum = 0;
    for (int col = 0; col < xEnd - box.x0; ++col) {
      sum += cells[col];
      const int x = box.x0 + col;
      const float coverage = std::min(-sum, 1.0f);
      if (coverage > 0.0005f && x >= 0) {
        Blend(x, y,
              paint((static_cast<float>(x) + 0.5f) / scaleX_,
                    (static_cast<float>(y) + 0.5f) / scaleY_),
              coverage);
      }
    }
  }
}

void PixelCanvas::Fill(const VectorPath& path, Rgba color) {
  FillWith(path, [color](float, float) { return color; });
}

void PixelCanvas::Fill(const VectorPath& path, const std::function<Rgba(float x, float y)>& paint) {
  FillWith(path, paint);
}

void PixelCanvas::Stamp(const AlphaMask& mask, float x, float y, float width, float height,
                        Rgba color, bool halfTurn) {
  if (mask.width <= 0 || mask.height <= 0 || width <= 0 || height <= 0) {
    return;
  }
  // Mask cells per pixel along each axis.
  const float su = static_cast<float>(mask.width) / width;
  const float sv = static_cast<float>(mask.height) / height;
  const int x0 = std::max(0, static_cast<int>(std::floor(x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(y)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(x + width)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(y + height)));
  for (int py = y0; py < y1; ++py) {
    // The pixel's rows of the mask, clipped to the box.
    float top = (std::max(static_cast<float>(py), y) - y) * sv;
    float bottom = (std::min(static_cast<float>(py + 1), y + height) - y) * sv;
    if (halfTurn) {
      std::tie(top, bottom) = std::pair(mask.height - bottom, mask.height - top);
    }
    for (int px = x0; px < x1; ++px) {
      float left = (std::max(static_cast<float>(px), x) - x) * su;
      float right = (std::min(static_cast<float>(px + 1), x + width) - x) * su;
      if (halfTurn) {
        std::tie(left, right) = std::pair(mask.width - right, mask.width - left);
      }
      float sum = 0;
      for (int v = static_cast<int>(top); v < mask.height && v < bottom; ++v) {
        const float wy = std::min(bottom, v + 1.0f) - std::max(top, static_cast<float>(v));
        for (int u = static_cast<int>(left); u < mask.width && u < right; ++u) {
          const float wx = std::min(right, u + 1.0f) - std::max(left, static_cast<float>(u));
          sum += wx * wy * mask.At(u, v);
        }
      }
      Blend(px, py, color, sum / (su * sv));
    }
  }
}

std::vector<std::uint32_t> PixelCanvas::ToArgb() const {
  std::vector<std::uint32_t> out(pixels_.size());
  // Rounds by truncating after adding a half: lround is a library call, far slower per pixel.
  auto byte = [](float v) {
    return static_cast<std::uint32_t>(
        static_cast<int>(std::min(std::max(v, 0.0f), 1.0f) * 255 + 0.5f));
  };
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const Premultiplied& p = pixels_[i];
    if (p.a <= 0) {
      continue;
    }
    const float inv = p.a >= 1 ? 1 : 1 / p.a;
    out[i] = byte(p.a) << 24 | byte(p.r * inv) << 16 | byte(p.g * inv) << 8 | byte(p.b * inv);
  }
  return out;
}

}  // namespace art
