/*
 * Scales a picture in two passes, across and then down, so an output pixel costs one row of taps
 * plus one column of taps instead of a whole two-dimensional window. Taps works out the weights
 * once per axis, and both passes only sum by them. Pixels become premultiplied floats at the start
 * and straight bytes again at the end, so nothing is rounded to bytes between the passes.
 */
#include "art/Resample.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace art {
namespace {

using Channels = std::array<float, 4>;  // premultiplied r, g, b and alpha

struct Tap {
  int index;
  float weight;
};

// For each output position along an axis of `from` source pixels, the source pixels it reads and
// their weights, which sum to 1.
std::vector<std::vector<Tap>> Taps(int from, int to) {
  const float step = static_cast<float>(from) / static_cast<float>(to);
  const float reach = std::max(1.0f, step);
  std::vector<std::vector<Tap>> taps(static_cast<size_t>(to));
  for (int i = 0; i < to; ++i) {
    // Pixel centres lie half a pixel in, hence the two halves. Reducing 4 pixels to 2, position 0
    // has centre 0.5 and reach 2, so it reads -1 to 2 with weights 0.25, 0.75, 0.75, 0.25, which
    // are divided by their total of 2.
    const float centre = (static_cast<float>(i) + 0.5f) * step - 0.5f;
    const int first = static_cast<int>(std::floor(centre - reach)) + 1;
    const int last = static_cast<int>(std::ceil(centre + reach)) - 1;
    float total = 0;
    std::vector<Tap>& out = taps[static_cast<size_t>(i)];
    for (int s = first; s <= last; ++s) {
      const float w = 1 - std::abs(static_cast<float>(s) - centre) / reach;
      if (w <= 0)
        continue;
      // A tap beyond the edge reads the edge pixel again, so an index can occur twice in one list;
      // `from` must be at least 1 for the clamp to have a valid range.
      out.push_back({std::clamp(s, 0, from - 1), w});
      total += w;
    }
    for (Tap& tap : out)
      tap.weight /= total;
  }
  return taps;
}

Channels Unpack(std::uint32_t p) {
  const float a = static_cast<float>(p >> 24) / 255;
  return {static_cast<float>((p >> 16) & 0xFF) / 255 * a,
          static_cast<float>((p >> 8) & 0xFF) / 255 * a, static_cast<float>(p & 0xFF) / 255 * a, a};
}

std::uint32_t Pack(const Channels& c) {
  // Alpha this faint counts as fully transparent, and leaving here keeps the division below away
  // from zero.
  if (c[3] <= 0.5f / 255)
    return 0;
  const float inv = 1 / c[3];
  auto byte = [](float v) {
    return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
  };
  return byte(c[3]) << 24 | byte(c[0] * inv) << 16 | byte(c[1] * inv) << 8 | byte(c[2] * inv);
}

}  // namespace

std::vector<std::uint32_t> Resample(const std::vector<std::uint32_t>& argb, int width, int height,
                                    int toWidth, int toHeight) {
  // Skips the trip through floats, so an unchanged size returns exactly the same pixels.
  if (width == toWidth && height == toHeight)
    return argb;
  std::vector<Channels> source(argb.size());
  std::transform(argb.begin(), argb.end(), source.begin(), Unpack);
  // Across first, into a picture as wide as the output and as tall as the source.
  const auto across = Taps(width, toWidth);
  std::vector<Channels> rows(static_cast<size_t>(toWidth) * height);
  for (int y = 0; y < height; ++y) {
    const Channels* in = &source[static_cast<size_t>(y) * width];
    Channels* out = &rows[static_cast<size_t>(y) * toWidth];
    for (int x = 0; x < toWidth; ++x) {
      Channels sum{};
      for (const Tap& tap : across[static_cast<size_t>(x)]) {
        for (std::size_t c = 0; c < 4; ++c)
          sum[c] += in[tap.index][c] * tap.weight;
      }
      out[x] = sum;
    }
  }
  const auto down = Taps(height, toHeight);
  std::vector<std::uint32_t> result(static_cast<size_t>(toWidth) * toHeight);
  for (int y = 0; y < toHeight; ++y) {
    const std::vector<Tap>& taps = down[static_cast<size_t>(y)];
    for (int x = 0; x < toWidth; ++x) {
      Channels sum{};
      for (const Tap& tap : taps) {
        const Channels& in = rows[static_cast<size_t>(tap.index) * toWidth + x];
        for (std::size_t c = 0; c < 4; ++c)
          sum[c] += in[c] * tap.weight;
      }
      result[static_cast<size_t>(y) * toWidth + x] = Pack(sum);
    }
  }
  return result;
}

}  // namespace art
