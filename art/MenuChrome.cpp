#include "art/MenuChrome.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "art/Gilding.h"
#include "art/PixelCanvas.h"
#include "platform/Math.h"

using platform::Sprite;
using platform::SpriteRef;

namespace art {
namespace {

std::uint32_t Pack(Rgba c) {
  return platform::Color{c.r, c.g, c.b, c.a}.Argb();
}

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// A pixel's colour from its centre in design units (origin top-left, y down) and `pixel`, the
// design units one pixel spans.
using Shade = std::function<Rgba(float x, float y, float pixel)>;

SpriteRef Painted(std::string name, int width, int height, Shade shade) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->width = width;
  sprite->height = height;
  sprite->paint = [width, height, shade = std::move(shade)](int w, int h) {
    const float unitsX = static_cast<float>(width) / static_cast<float>(w);
    const float unitsY = static_cast<float>(height) / static_cast<float>(h);
    const float pixel = std::max(unitsX, unitsY);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int row = 0; row < h; ++row) {
      const float y = (static_cast<float>(row) + 0.5f) * unitsY;
      for (int col = 0; col < w; ++col)
        pixels.push_back(Pack(shade((static_cast<float>(col) + 0.5f) * unitsX, y, pixel)));
    }
    return pixels;
  };
  return sprite;
}

// Signed distance to a pill (a rectangle with fully round ends) centred at (cx, cy).
float PillDistance(float x, float y, float cx, float cy, float halfWidth, float halfHeight) {
  const float qx = std::max(std::abs(x - cx) - halfWidth + halfHeight, 0.0f);
  return std::hypot(qx, y - cy) - halfHeight;
}

float Cover(float distance, float pixel) {
  return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
}

Rgba Over(Rgba top, Rgba under) {
  const float a = top.a + under.a * (1 - top.a);
  if (a <= 0)
    return {0, 0, 0, 0};
  auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// The felt of the menus: the table's green, lit from above the middle, with a faint woven
// diamond lattice and the corners falling into shadow. Painted at the whole screen's size, so
// it is a formula a pixel with nothing to look up.
SpriteRef Background() {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "Menu/background";
  sprite->width = 135;
  sprite->height = 240;
  sprite->paint = [](int w, int h) {
    const Rgba lit = Rgba::FromArgb(0xFF1F7A4C);
    const Rgba dark = Rgba::FromArgb(0xFF04261A);
    const float longest = static_cast<float>(std::max(w, h));
    const float cell = static_cast<float>(std::min(w, h)) / 10;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int row = 0; row < h; ++row) {
      const float y = static_cast<float>(row) + 0.5f;
      const float dy = (y - 0.36f * static_cast<float>(h)) / longest;
      for (int col = 0; col < w; ++col) {
        const float x = static_cast<float>(col) + 0.5f;
        const float dx = (x - 0.5f * static_cast<float>(w)) / longest;
        const float r = std::sqrt(dx * dx + dy * dy);
        Rgba c = Mix(lit, dark, std::pow(std::min(r / 0.78f, 1.0f), 1.3f));
        // The lattice: thin lines along both diagonals, a little lighter than the cloth.
        const float a = (x + y) / cell;
        const float b = (x - y) / cell;
        const float line =
            std::min(std::abs(a - std::round(a)), std::abs(b - std::round(b))) * cell;
        const float thread =
            0.05f * (1 - Smooth(0.4f, 1.6f, line)) * (1 - std::min(r * 1.2f, 1.0f));
        c = Mix(c, Rgba{0.75f, 0.95f, 0.8f, 1}, thread);
        // The corners and edges darken, as a lamp over the table leaves them.
        const float ex = 2 * x / static_cast<float>(w) - 1;
        const float ey = 2 * y / static_cast<float>(h) - 1;
        const float vignette = Smooth(0.55f, 1.45f, std::sqrt(ex * ex + ey * ey));
        c = Mix(c, Rgba{0, 0.04f, 0.02f, 1}, 0.55f * vignette);
        pixels.push_back(Pack(c));
      }
    }
    return pixels;
  };
  return sprite;
}

// Sixteen soft rays and a glow at the middle. Painted large on the title screen's first frame,
// so the rays' angle comes from the sixteenth power of the pixel's direction rather than from
// trigonometry: cos 16a is its real part.
SpriteRef Rays() {
  return Painted("Menu/rays", 1200, 1200, [](float x, float y, float) {
    const float nx = x / 600 - 1;
    const float ny = y / 600 - 1;
    const float r2 = nx * nx + ny * ny;
    const float r = std::sqrt(r2);
    float re = r > 0 ? nx / r : 1;
    float im = r > 0 ? ny / r : 0;
    for (int i = 0; i < 4; ++i) {
      const float squared = re * re - im * im;
      im = 2 * re * im;
      re = squared;
    }
    const float wave = 0.5f + 0.5f * re;
    const float ray = wave * wave * wave * wave * wave;
    const float reach = std::exp(-r2 / (0.7f * 0.7f)) * (1 - Smooth(0.75f, 1, r));
    const float glow = std::exp(-r2 / (0.36f * 0.36f));
    return Rgba{1, 0.87f, 0.55f, std::min(1.0f, 0.2f * ray * reach + 0.32f * glow)};
  });
}

SpriteRef Sparkle() {
  return Painted("Menu/sparkle", 64, 64, [](float x, float y, float) {
    const float dx = x - 32;
    const float dy = y - 32;
    const float r = std::hypot(dx, dy);
    const float core = std::exp(-(r / 9) * (r / 9));
    const float halo = 0.4f * std::exp(-(r / 18) * (r / 18));
    // Four long points along the axes, four short ones along the diagonals.
    const auto point = [](float along, float across, float length, float width) {
      return std::max(0.0f, 1 - std::abs(along) / length) * std::exp(-std::abs(across) / width);
    };
    const float u = (dx + dy) * 0.7071f;
    const float v = (dx - dy) * 0.7071f;
    const float rays = std::max({point(dx, dy, 31, 2.6f), point(dy, dx, 31, 2.6f),
                                 0.6f * point(u, v, 17, 1.8f), 0.6f * point(v, u, 17, 1.8f)});
    return Rgba{1, 1, 1, std::min(1.0f, core + halo + rays)};
  });
}

// The main control: polished gold in a dark rim, a gloss across its upper half, a shadow below.
SpriteRef GoldButton() {
  return Painted("Menu/goldbutton", 600, 160, [](float x, float y, float pixel) {
    constexpr float kCx = 300;
    constexpr float kCy = 74;
    constexpr float kHalfWidth = 288;
    constexpr float kHalfHeight = 66;
    const float d = PillDistance(x, y, kCx, kCy, kHalfWidth, kHalfHeight);
    const float shadowD = PillDistance(x, y, kCx, kCy + 9, kHalfWidth, kHalfHeight);
    Rgba c{0, 0.04f, 0.02f, 0.5f * (1 - Smooth(-6, 12, shadowD))};
    c = Over(Rgba::FromArgb(0xFF3A1F05).WithAlpha(Cover(d, pixel)), c);
    const float t = (y - (kCy - kHalfHeight)) / (2 * kHalfHeight);
    Rgba gold = PolishedGold(0.1f + 0.8f * t);
    // A bright line just inside the rim, then the gloss.
    gold = Mix(gold, Rgba{1, 0.98f, 0.85f, 1}, 0.6f * Cover(std::abs(d + 6.5f) - 1.2f, pixel));
    const float gloss = PillDistance(x, y, kCx, kCy - 26, kHalfWidth - 22, 30);
    gold = Mix(gold, Rgba{1, 1, 1, 1}, 0.22f * Cover(gloss, pixel * 6));
    return Over(gold.WithAlpha(Cover(d + 4, pixel)), c);
  });
}

// A further control: dark glass over the felt, rimmed in gold.
SpriteRef GlassButton() {
  return Painted("Menu/glassbutton", 520, 120, [](float x, float y, float pixel) {
    constexpr float kCx = 260;
    constexpr float kCy = 56;
    constexpr float kHalfWidth = 252;
    constexpr float kHalfHeight = 50;
    const float d = PillDistance(x, y, kCx, kCy, kHalfWidth, kHalfHeight);
    const float shadowD = PillDistance(x, y, kCx, kCy + 6, kHalfWidth, kHalfHeight);
    Rgba c{0, 0.03f, 0.02f, 0.4f * (1 - Smooth(-4, 10, shadowD))};
    const float t = (y - (kCy - kHalfHeight)) / (2 * kHalfHeight);
    const Rgba glass = Mix(Rgba{0.10f, 0.30f, 0.21f, 0.9f}, Rgba{0.02f, 0.13f, 0.08f, 0.92f}, t);
    c = Over(glass.WithAlpha(glass.a * Cover(d, pixel)), c);
    const float rim = Cover(std::abs(d + 2.5f) - 2, pixel);
    c = Over(Mix(Rgba::FromArgb(0xFFFFE9A8), Rgba::FromArgb(0xFFC48A2A), t).WithAlpha(rim), c);
    const float gloss = PillDistance(x, y, kCx, kCy - 20, kHalfWidth - 18, 22);
    return Over(Rgba{1, 1, 1, 0.08f * Cover(gloss, pixel * 6)}, c);
  });
}

}  // namespace

std::vector<SpriteRef> GenerateMenuChrome() {
  return {Background(), Rays(), Sparkle(), GoldButton(), GlassButton()};
}

}  // namespace art
