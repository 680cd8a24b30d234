/*
 * Gilds a shape by turning each pixel's distance from its edge into stacked layers of colour. Gild
 * builds the distance field, then fills the whole canvas with a callback that lays down shadow,
 * rim, ring, gap and gold in that order, so each later layer hides the inner part of those before
 * it. Layers are stacked premultiplied but returned straight, because the canvas multiplies by
 * alpha itself when it blends.
 */
#include "art/Gilding.h"

#include <algorithm>
#include <cmath>

#include "art/DistanceField.h"

namespace art {
namespace {

constexpr Rgba kShadow{0.01f, 0.05f, 0.03f, 1};
constexpr Rgba kRim = Rgba::FromArgb(0xFF2A1606);
constexpr Rgba kRingTop = Rgba::FromArgb(0xFFFFF1B8);
constexpr Rgba kRingBottom = Rgba::FromArgb(0xFFD2922A);
constexpr Rgba kGap = Rgba::FromArgb(0xFF4A2A08);
constexpr Rgba kHighlight = Rgba::FromArgb(0xFFFFFCEB);
constexpr Rgba kShade = Rgba::FromArgb(0xFF6B3D0A);

}  // namespace

Rgba PolishedGold(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  struct Stop {
    float at;
    Rgba color;
  };
  // Stops must ascend from 0 to 1 for the search below. A t of 0.5 falls between 0.46 and 0.54 and
  // mixes those two colours half and half.
  static constexpr Stop kStops[] = {{0, Rgba::FromArgb(0xFFFFF8D6)},
                                    {0.46f, Rgba::FromArgb(0xFFFFD45C)},
                                    {0.54f, Rgba::FromArgb(0xFFE39C2E)},
                                    {1, Rgba::FromArgb(0xFF94560F)}};
  for (std::size_t i = 1; i < std::size(kStops); ++i) {
    if (t <= kStops[i].at) {
      const float span = kStops[i].at - kStops[i - 1].at;
      return Mix(kStops[i - 1].color, kStops[i].color, (t - kStops[i - 1].at) / span);
    }
  }
  return kStops[std::size(kStops) - 1].color;
}

namespace {

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

struct Premultiplied {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;
  void Over(Rgba c, float coverage) {
    const float alpha = c.a * coverage;
    const float keep = 1 - alpha;
    r = c.r * alpha + r * keep;
    g = c.g * alpha + g * keep;
    b = c.b * alpha + b * keep;
    a = alpha + a * keep;
  }
  Rgba Straight() const {
    if (a <= 0)
      return {0, 0, 0, 0};
    return {r / a, g / a, b / a, a};
  }
};

}  // namespace

void Gild(PixelCanvas& canvas, const AlphaMask& shape, float top, float bottom,
          const GildStyle& style) {
  const DistanceField field(shape);
  const float sx = canvas.ScaleX();
  const float sy = canvas.ScaleY();
  const float unit = 2 / (sx + sy);  // design units a pixel
  // Points towards the light: up, since y grows downward, and slightly left. Its length is about
  // 1.
  const float lightX = -0.35f;
  const float lightY = -0.94f;
  VectorPath everywhere;
  const auto width = static_cast<float>(canvas.Width()) / sx;
  const auto height = static_cast<float>(canvas.Height()) / sy;
  everywhere.AddPolygon({{0, 0}, {width, 0}, {width, height}, {0, height}});
  canvas.Fill(everywhere, [&](float x, float y) {
    const float px = x * sx;
    const float py = y * sy;
    const float s = field.At(px, py) * unit;
    // A ramp one pixel wide: 1 from half a pixel inside the edge, 0.5 on it, 0 from half a pixel
    // outside.
    auto coverage = [&](float edge) { return std::clamp((edge - s) / unit + 0.5f, 0.0f, 1.0f); };
    Premultiplied out;
    // Reading the field higher up moves the shadow down. With the default style it is full up to a
    // distance of 1 and gone at 21.
    const float shadow = field.At(px, py - style.shadowDrop * sy) * unit;
    out.Over(kShadow,
             style.shadowAlpha *
                 Smooth((style.stroke + style.shadowSoftness / 2 - shadow) / style.shadowSoftness));
    if (s > style.stroke + unit)
      return out.Straight();
    const float t = std::clamp((y - top) / (bottom - top), 0.0f, 1.0f);
    out.Over(kRim, coverage(style.stroke));
    out.Over(Mix(kRingTop, kRingBottom, t), coverage(style.ring));
    out.Over(kGap, coverage(style.gap));
    const float inGold = coverage(0);
    if (inGold > 0) {
      Rgba gold = PolishedGold(t);
      const float depth = -s;
      if (depth < style.bevel) {
        float gx = 0;
        float gy = 0;
        field.Gradient(px, py, gx, gy);
        // The gradient points outward, so lit is positive where the edge faces the light. A zero
        // gradient has no direction and leaves the gold unchanged.
        const float length = std::hypot(gx, gy);
        const float lit = length > 0 ? (gx * lightX + gy * lightY) / length : 0;
        // Squared, so the bevel fades fast: a depth of 4 in 8 leaves a quarter. The max stops
        // antialiased pixels outside the edge from exceeding 1.
        const float reach = std::pow(1 - std::max(depth, 0.0f) / style.bevel, 2.0f);
        gold = lit > 0 ? Mix(gold, kHighlight, lit * reach * 0.85f)
                       : Mix(gold, kShade, -lit * reach * 0.7f);
      }
      out.Over(gold, inGold);
    }
    return out.Straight();
  });
}

AlphaMask CoverageOf(const PixelCanvas& canvas) {
  AlphaMask mask{canvas.Width(), canvas.Height(), {}};
  const std::vector<std::uint32_t> argb = canvas.ToArgb();
  mask.alpha.reserve(argb.size());
  for (const std::uint32_t p : argb)
    mask.alpha.push_back(static_cast<float>(p >> 24) / 255);
  return mask;
}

}  // namespace art
