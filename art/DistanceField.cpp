#include "art/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace art {
namespace {

// Farther, squared, than any two pixels of a picture are from each other.
constexpr float kFar = 1e9f;

// The exact squared distance along one line to the nearest feature (a cell holding 0), by the
// lower envelope of the parabolas rooted at every cell (Felzenszwalb and Huttenlocher).
void Line(const std::vector<float>& f, std::vector<float>& out, std::vector<int>& roots,
          std::vector<float>& bounds) {
  const int n = static_cast<int>(f.size());
  int k = 0;
  roots[0] = 0;
  bounds[0] = -std::numeric_limits<float>::infinity();
  bounds[1] = std::numeric_limits<float>::infinity();
  for (int q = 1; q < n; ++q) {
    auto cross = [&](int p) {
      return ((f[static_cast<size_t>(q)] + static_cast<float>(q * q)) -
              (f[static_cast<size_t>(p)] + static_cast<float>(p * p))) /
             static_cast<float>(2 * q - 2 * p);
    };
    float s = cross(roots[static_cast<size_t>(k)]);
    while (k > 0 && s <= bounds[static_cast<size_t>(k)]) {
      --k;
      s = cross(roots[static_cast<size_t>(k)]);
    }
    ++k;
    roots[static_cast<size_t>(k)] = q;
    bounds[static_cast<size_t>(k)] = s;
    bounds[static_cast<size_t>(k) + 1] = std::numeric_limits<float>::infinity();
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (bounds[static_cast<size_t>(k) + 1] < static_cast<float>(q))
      ++k;
    const int p = roots[static_cast<size_t>(k)];
    out[static_cast<size_t>(q)] = static_cast<float>((q - p) * (q - p)) + f[static_cast<size_t>(p)];
  }
}

// Squared distance from every pixel to the nearest pixel where `feature` holds.
std::vector<float> SquaredDistance(const std::vector<bool>& feature, int width, int height) {
  std::vector<float> grid(feature.size());
  for (std::size_t i = 0; i < feature.size(); ++i)
    grid[i] = feature[i] ? 0 : kFar;
  const int longest = std::max(width, height);
  std::vector<float> f;
  std::vector<float> out;
  std::vector<int> roots(static_cast<size_t>(longest));
  std::vector<float> bounds(static_cast<size_t>(longest) + 1);
  f.resize(static_cast<size_t>(height));
  out.resize(static_cast<size_t>(height));
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y)
      f[static_cast<size_t>(y)] = grid[static_cast<size_t>(y) * width + x];
    Line(f, out, roots, bounds);
    for (int y = 0; y < height; ++y)
      grid[static_cast<size_t>(y) * width + x] = out[static_cast<size_t>(y)];
  }
  f.resize(static_cast<size_t>(width));
  out.resize(static_cast<size_t>(width));
  for (int y = 0; y < height; ++y) {
    std::copy_n(grid.begin() + static_cast<std::ptrdiff_t>(y) * width, width, f.begin());
    Line(f, out, roots, bounds);
    std::copy_n(out.begin(), width, grid.begin() + static_cast<std::ptrdiff_t>(y) * width);
  }
  return grid;
}

}  // namespace

DistanceField::DistanceField(const AlphaMask& coverage)
    : width_(coverage.width), height_(coverage.height) {
  std::vector<bool> inside(coverage.alpha.size());
  std::vector<bool> outside(coverage.alpha.size());
  for (std::size_t i = 0; i < coverage.alpha.size(); ++i) {
    inside[i] = coverage.alpha[i] >= 0.5f;
    outside[i] = !inside[i];
  }
  const std::vector<float> toInside = SquaredDistance(inside, width_, height_);
  const std::vector<float> toOutside = SquaredDistance(outside, width_, height_);
  distance_.resize(coverage.alpha.size());
  // The edge lies half a pixel from the centres on either side of it.
  for (std::size_t i = 0; i < distance_.size(); ++i) {
    distance_[i] = inside[i] ? 0.5f - std::sqrt(toOutside[i]) : std::sqrt(toInside[i]) - 0.5f;
  }
  Smooth();
}

// Distances measured to whole pixels step along a slanted edge; averaging each with its
// neighbours (three by three, twice) irons the steps out, and rounds a corner by a pixel at most.
void DistanceField::Smooth() {
  std::vector<float> pass(distance_.size());
  for (int round = 0; round < 2; ++round) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        pass[static_cast<size_t>(y) * width_ + x] =
            (Cell(x - 1, y) + Cell(x, y) + Cell(x + 1, y)) / 3;
      }
    }
    distance_.swap(pass);
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        pass[static_cast<size_t>(y) * width_ + x] =
            (Cell(x, y - 1) + Cell(x, y) + Cell(x, y + 1)) / 3;
      }
    }
    distance_.swap(pass);
  }
}

float DistanceField::Cell(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    // Beyond the field: as far as the nearest edge cell, plus the way there.
    const int cx = std::clamp(x, 0, width_ - 1);
    const int cy = std::clamp(y, 0, height_ - 1);
    return distance_[static_cast<size_t>(cy) * width_ + cx] +
           std::hypot(static_cast<float>(x - cx), static_cast<float>(y - cy));
  }
  return distance_[static_cast<size_t>(y) * width_ + x];
}

float DistanceField::At(float x, float y) const {
  const float fx = x - 0.5f;
  const float fy = y - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx));
  const int y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0);
  const float ty = fy - static_cast<float>(y0);
  const float top = Cell(x0, y0) + (Cell(x0 + 1, y0) - Cell(x0, y0)) * tx;
  const float bottom = Cell(x0, y0 + 1) + (Cell(x0 + 1, y0 + 1) - Cell(x0, y0 + 1)) * tx;
  return top + (bottom - top) * ty;
}

void DistanceField::Gradient(float x, float y, float& gx, float& gy) const {
  gx = At(x + 1, y) - At(x - 1, y);
  gy = At(x, y + 1) - At(x, y - 1);
}

}  // namespace art
