#include "art/CardBack.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/CardOutline.h"

namespace art {
namespace {

constexpr float kMargin = 13;
constexpr float kCentreX = kCardArtWidth / 2.0f;
constexpr float kCentreY = kCardArtHeight / 2.0f;
constexpr float kPi = std::numbers::pi_v<float>;

enum class Pattern { Lattice, Argyle, Stripes, Dots, Waves, Rings, Sunburst, Chevrons };

struct Design {
  Pattern pattern;
  std::uint32_t base;
  std::uint32_t accent;
};

constexpr Design kDesigns[kCardBackCount] = {
    {Pattern::Lattice, 0xFF1E3A6D, 0xFF6F92D0},  {Pattern::Argyle, 0xFF9E1B2E, 0xFFC8404F},
    {Pattern::Stripes, 0xFF1D5B39, 0xFF3C8A5A},  {Pattern::Dots, 0xFF472A75, 0xFF8A6BC6},
    {Pattern::Waves, 0xFF0E6870, 0xFF5CBDB6},    {Pattern::Rings, 0xFFB85A17, 0xFFF0A85A},
    {Pattern::Sunburst, 0xFF272B36, 0xFFC9A045}, {Pattern::Chevrons, 0xFFA63A66, 0xFFE08AAE},
};

// Coverage of a band `halfWidth` wide around a curve `distance` away, soft over `soft`: all in
// design units.
float Band(float distance, float halfWidth, float soft) {
  return std::clamp((halfWidth - std::abs(distance)) / soft + 0.5f, 0.0f, 1.0f);
}

// std::hypot guards against overflow these small distances never reach, at several times the cost.
float Length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

// Pattern coordinates stay well inside int range; this avoids a libm call per sample.
float Floor(float v) {
  const auto i = static_cast<float>(static_cast<int>(v));
  return i > v ? i - 1 : i;
}

// Distance to the nearest multiple of `period`.
float Periodic(float v, float period) {
  return v - period * Floor(v / period + 0.5f);
}

// How much accent colour a pattern puts at (x, y), measured from the card centre, its edges soft
// over `soft` design units.
float Accent(Pattern pattern, float x, float y, float soft) {
  auto band = [soft](float distance, float halfWidth) { return Band(distance, halfWidth, soft); };
  switch (pattern) {
    case Pattern::Lattice: {
      constexpr float kPeriod = 22;
      const float u = (x + y) * std::numbers::sqrt2_v<float> / 2;
      const float v = (x - y) * std::numbers::sqrt2_v<float> / 2;
      const float lines =
          std::max(band(Periodic(u, kPeriod), 1.6f), band(Periodic(v, kPeriod), 1.6f));
      const float knot = band(Length(Periodic(u, kPeriod), Periodic(v, kPeriod)), 3.4f);
      const float cell = band(
          Length(Periodic(u - kPeriod / 2, kPeriod), Periodic(v - kPeriod / 2, kPeriod)), 1.6f);
      return std::max({lines * 0.75f, knot, cell * 0.5f});
    }
    case Pattern::Argyle: {
      constexpr float kW = 36;
      constexpr float kH = 52;
      // Diamonds tile the card in a checker; thin threads cross through their corners.
      const float cu = Floor(x / kW + y / kH);
      const float cv = Floor(x / kW - y / kH);
      const bool light = static_cast<int>(cu + cv) % 2 == 0;
      const float lu = Periodic(x / kW + y / kH, 1) * kW * 0.82f;
      const float lv = Periodic(x / kW - y / kH, 1) * kW * 0.82f;
      const float thread = std::max(band(lu, 0.7f), band(lv, 0.7f));
      return std::max(light ? 0.55f : 0.0f, thread);
    }
    case Pattern::Stripes: {
      const float u = (x + y) * std::numbers::sqrt2_v<float> / 2;
      const float wide = band(Periodic(u, 24), 6.5f);
      const float pin = band(Periodic(u - 12, 24), 0.8f);
      return std::max(wide * 0.7f, pin);
    }
    case Pattern::Dots: {
      constexpr float kSpacing = 20;
      const float rowHeight = kSpacing * std::sqrt(3.0f) / 2;
      const float row = Floor(y / rowHeight + 0.5f);
      const float shift = static_cast<int>(row) % 2 == 0 ? 0 : kSpacing / 2;
      const float dx = Periodic(x - shift, kSpacing);
      const float dy = y - row * rowHeight;
      float best = band(Length(dx, dy), 4.8f);
      // The neighbouring rows' dots can sit closer than this row's own.
      for (float r : {row - 1, row + 1}) {
        const float s = static_cast<int>(r) % 2 == 0 ? 0 : kSpacing / 2;
        best = std::max(best, band(Length(Periodic(x - s, kSpacing), y - r * rowHeight), 4.8f));
      }
      return best;
    }
    case Pattern::Waves: {
      constexpr float kPeriod = 16;
      const float wave = y + 5.5f * std::sin(x * 2 * kPi / 46);
      const float slope = 5.5f * 2 * kPi / 46 * std::cos(x * 2 * kPi / 46);
      const float d = Periodic(wave, kPeriod) / std::sqrt(1 + slope * slope);
      return band(d, 2.2f);
    }
    case Pattern::Rings: {
      // Overlapping circles on a square grid, each meeting its neighbours' centres.
      constexpr float kPeriod = 28;
      float best = 0;
      for (float ox : {0.0f, kPeriod / 2}) {
        const float dx = Periodic(x - ox, kPeriod);
        const float dy = Periodic(y - ox, kPeriod);
        best = std::max(best, band(Length(dx, dy) - kPeriod * 0.5f, 1.3f));
      }
      return best;
    }
    case Pattern::Sunburst: {
      const float angle = std::atan2(y, x);
      const float r = Length(x, y);
      const float rays = 28;
      const float along = Periodic(angle * rays / (2 * kPi), 1) * (2 * kPi / rays) * r;
      const float ray = band(along, std::max(0.5f, r * 0.045f));
      const float rings = band(Periodic(r, 30), 0.8f);
      return std::max(ray * 0.45f, rings * 0.8f);
    }
    case Pattern::Chevrons: {
      constexpr float kPeriod = 22;
      const float zig = y + std::abs(Periodic(x, 40)) * 0.8f;
      const float thick = band(Periodic(zig, kPeriod), 4.0f);
      const float thin = band(Periodic(zig - kPeriod / 2, kPeriod), 0.8f);
      return std::max(thick * 0.8f, thin * 0.6f);
    }
  }
  return 0;
}

// The centre piece laid over the pattern: an oval cartouche in the design's colours.
void DrawMedallion(PixelCanvas& canvas, Rgba base, Rgba accent) {
  VectorPath ring;
  ring.AddEllipse(kCentreX, kCentreY, 46, 62);
  ring.AddEllipse(kCentreX, kCentreY, 42, 58, true);
  VectorPath inside;
  inside.AddEllipse(kCentreX, kCentreY, 42, 58);
  canvas.Fill(inside, base);
  canvas.Fill(ring, Rgba::FromArgb(0xFFFDF8EC));
  VectorPath fine;
  fine.AddEllipse(kCentreX, kCentreY, 36, 52);
  fine.AddEllipse(kCentreX, kCentreY, 34.5f, 50.5f, true);
  canvas.Fill(fine, accent);
  // Alternating long and short radii make the four-pointed star at its heart.
  VectorPath star;
  std::vector<PathPoint> pts;
  for (int i = 0; i < 8; ++i) {
    const float a = kPi / 4 * static_cast<float>(i) - kPi / 2;
    const float r = i % 2 == 0 ? 30.0f : 8.0f;
    pts.push_back({kCentreX + r * std::cos(a) * 0.8f, kCentreY + r * std::sin(a)});
  }
  star.AddPolygon(pts);
  canvas.Fill(star, Rgba::FromArgb(0xFFFDF8EC));
}

}  // namespace

PixelCanvas DrawCardBack(int design, int width, int height) {
  const Design& d = kDesigns[std::clamp(design, 0, kCardBackCount - 1)];
  PixelCanvas canvas = CardCanvas(width, height);
  canvas.Fill(CardOutline(0), Rgba::FromArgb(0xFFA8A398));
  canvas.Fill(CardOutline(2.5f), Rgba::FromArgb(0xFFFFFEFA));

  const Rgba base = Rgba::FromArgb(d.base);
  const Rgba accent = Rgba::FromArgb(d.accent);
  const Rgba shade = Mix(base, Rgba::FromArgb(0xFF000000), 0.35f);
  const float halfW = kCardArtWidth / 2.0f - kMargin;
  const float halfH = kCardArtHeight / 2.0f - kMargin;
  // The patterns' edges are soft over a design unit at full size. Where a pixel spans several,
  // it averages two by two samples, each as soft as half the pixel is wide, so the finest lines
  // fade rather than break up into moire.
  const float spanX = 1 / canvas.ScaleX();
  const float spanY = 1 / canvas.ScaleY();
  const int samples = std::max(spanX, spanY) > 1.5f ? 2 : 1;
  const float soft = std::max(1.0f, std::max(spanX, spanY) / static_cast<float>(samples));
  canvas.Fill(CardOutline(kMargin), [&](float px, float py) {
    const float x = px - kCentreX;
    const float y = py - kCentreY;
    float accentShare = 0;
    for (int j = 0; j < samples; ++j) {
      const float sy = y + spanY * ((static_cast<float>(j) + 0.5f) / samples - 0.5f);
      for (int i = 0; i < samples; ++i) {
        const float sx = x + spanX * ((static_cast<float>(i) + 0.5f) / samples - 0.5f);
        accentShare += Accent(d.pattern, sx, sy, soft);
      }
    }
    const Rgba c = Mix(base, accent, accentShare / static_cast<float>(samples * samples));
    // Deepens towards the rim, which gives the flat pattern some light.
    const float ex = x / halfW;
    const float ey = y / halfH;
    return Mix(c, shade, std::clamp((ex * ex + ey * ey) * 0.35f - 0.05f, 0.0f, 1.0f));
  });
  VectorPath line;
  line.AddRoundedRect(kMargin + 7, kMargin + 7, kCardArtWidth - kMargin - 7,
                      kCardArtHeight - kMargin - 7, 4);
  line.AddRoundedRect(kMargin + 8.5f, kMargin + 8.5f, kCardArtWidth - kMargin - 8.5f,
                      kCardArtHeight - kMargin - 8.5f, 3, true);
  canvas.Fill(line, Rgba::FromArgb(0xFFFDF8EC).WithAlpha(0.8f));
  DrawMedallion(canvas, base, accent);
  return canvas;
}

}  // namespace art
