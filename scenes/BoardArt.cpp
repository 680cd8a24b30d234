#include "scenes/BoardArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using platform::Color;
using platform::Sprite;
using platform::SpriteRef;
using platform::Vec2;

namespace board_art {
namespace {

constexpr Color kFeltCentre{0.10f, 0.43f, 0.27f, 1};
constexpr Color kFeltEdge{0.03f, 0.21f, 0.13f, 1};

// A pixel's colour from its centre in the piece's design units, with the origin at the piece's
// centre and y up, and `pixel`, how many design units one pixel spans.
using Shade = std::function<Color(float x, float y, float pixel)>;

// A piece designed at width x height units, painted at whatever size it is drawn.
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
      const float y = static_cast<float>(height) / 2 - (static_cast<float>(row) + 0.5f) * unitsY;
      for (int col = 0; col < w; ++col) {
        const float x = (static_cast<float>(col) + 0.5f) * unitsX - static_cast<float>(width) / 2;
        pixels.push_back(shade(x, y, pixel).Argb());
      }
    }
    return pixels;
  };
  return sprite;
}

// Signed distance to a rounded rectangle centred on the origin; negative inside.
float RoundedRectDistance(float x, float y, float halfWidth, float halfHeight, float radius) {
  const float qx = std::abs(x) - halfWidth + radius;
  const float qy = std::abs(y) - halfHeight + radius;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Pixel coverage of a shape from its signed distance, both in design units: the edge is soft over
// one pixel at any size.
float Cover(float distance, float pixel) {
  return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
}

Color White(float alpha) {
  return {1, 1, 1, alpha};
}

Color Mix(Color from, Color to, float t) {
  return {platform::Lerp(from.r, to.r, t), platform::Lerp(from.g, to.g, t),
          platform::Lerp(from.b, to.b, t), platform::Lerp(from.a, to.a, t)};
}

// The table: a smooth gradient over the whole screen, lighter in an ellipse of the screen's shape
// in the middle. It is painted at the screen's size, a whole screen of pixels, so its painter
// does without the general one's call a pixel: the gradient's parameter is a term for the column
// plus one for the row, and its colours come from a table far finer than a colour level.
SpriteRef Felt() {
  constexpr int kShades = 4096;
  static const std::vector<std::uint32_t> shades = [] {
    std::vector<std::uint32_t> out;
    for (int i = 0; i <= kShades; ++i)
      out.push_back(Mix(kFeltCentre, kFeltEdge, static_cast<float>(i) / kShades).Argb());
    return out;
  }();
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "Board/felt";
  sprite->width = 135;
  sprite->height = 240;
  sprite->paint = [](int w, int h) {
    auto squares = [](int count) {
      std::vector<float> out(static_cast<std::size_t>(count));
      for (int i = 0; i < count; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) * 2 - 1;
        out[static_cast<std::size_t>(i)] = t * t / (1.3f * 1.3f);
      }
      return out;
    };
    const std::vector<float> across = squares(w);
    const std::vector<float> down = squares(h);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    auto out = pixels.begin();
    for (const float row : down) {
      for (const float column : across) {
        *out++ = shades[static_cast<std::size_t>(std::min(row + column, 1.0f) * kShades + 0.5f)];
      }
    }
    return pixels;
  };
  return sprite;
}

// Each piece is designed at a size of its own (the hard-edged ones at twice their layout size, so
// their edges are given in fine units) and painted at the size it is drawn.
Sprites PaintAll() {
  Sprites art;
  constexpr float kCorner = 10;  // the card art's corner radius, in layout units
  art.slot = Painted(
      "Board/slot", static_cast<int>(2 * kCardSize.x), static_cast<int>(2 * kCardSize.y),
      [](float x, float y, float pixel) {
        const float d = RoundedRectDistance(x, y, kCardSize.x, kCardSize.y, 2 * kCorner);
        // A faint fill inside a brighter rim 5 units wide.
        return White(0.10f * Cover(d, pixel) + 0.40f * Cover(d, pixel) * Cover(-d - 5, pixel));
      });
  const int glowWidth = static_cast<int>(kCardSize.x + 2 * kGlowMargin);
  const int glowHeight = static_cast<int>(kCardSize.y + 2 * kGlowMargin);
  art.glow = Painted("Board/glow", glowWidth, glowHeight, [](float x, float y, float) {
    const float d = RoundedRectDistance(x, y, kCardSize.x / 2, kCardSize.y / 2, kCorner);
    const float rim = std::exp(-(d / 11) * (d / 11));
    return White(d <= 0 ? 0.22f + 0.6f * rim : 0.8f * rim);
  });
  art.spark = Painted("Board/spark", 32, 32, [](float x, float y, float) {
    const float r = std::clamp(std::hypot(x, y) / 16, 0.0f, 1.0f);
    return White(std::pow(std::clamp(1.3f * (1 - r), 0.0f, 1.0f), 1.5f));
  });
  art.recycle = Painted("Board/recycle", 240, 240, [](float x, float y, float pixel) {
    constexpr float kRing = 96;
    constexpr float kThickness = 12;
    constexpr float kPi = 3.14159265f;
    const float angle = std::atan2(y, x) * 180 / kPi;
    const bool inGap = angle > 40 && angle < 95;
    float alpha = inGap ? 0 : Cover(std::abs(std::hypot(x, y) - kRing) - kThickness / 2, pixel);
    // The arrowhead on the ring's end at 40 degrees, pointing into the gap; 4 x 4 samples a pixel.
    const float theta = 40 * kPi / 180;
    const Vec2 end{kRing * std::cos(theta), kRing * std::sin(theta)};
    const Vec2 along{std::sin(theta), -std::cos(theta)};  // clockwise along the ring
    const Vec2 across{std::cos(theta), std::sin(theta)};
    const Vec2 tip = end - along * 30;
    const Vec2 left = end + across * 22 + along * 4;
    const Vec2 right = end - across * 22 + along * 4;
    auto side = [](Vec2 a, Vec2 b, Vec2 p) {
      return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    int hits = 0;
    for (int j = 0; j < 4; ++j) {
      for (int i = 0; i < 4; ++i) {
        const Vec2 p{x + pixel * (static_cast<float>(i) - 1.5f) / 4,
                     y + pixel * (static_cast<float>(j) - 1.5f) / 4};
        const float a = side(tip, left, p), b = side(left, right, p), c = side(right, tip, p);
        hits += (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0) ? 1 : 0;
      }
    }
    alpha = std::max(alpha, static_cast<float>(hits) / 16);
    return White(alpha);
  });
  // For the 300 x 96 controls.
  art.button = Painted("Board/button", 600, 192, [](float x, float y, float pixel) {
    return White(Cover(RoundedRectDistance(x, y, 300, 96, 96), pixel));
  });
  art.felt = Felt();
  // For the 860-unit panels; nine corners' worth of room keeps the rim round at any height.
  art.plate = Painted("Board/plate", 430, 590, [](float x, float y, float pixel) {
    const float d = RoundedRectDistance(x, y, 215, 295, 28);
    const float body = Cover(d, pixel);
    const float rim = Cover(d, pixel) * (1 - Cover(d + 3, pixel));
    const float light = std::clamp((y + 295) / 590, 0.0f, 1.0f);
    const Color fill = Mix(Color{0.04f, 0.20f, 0.14f, 1}, Color{0.09f, 0.33f, 0.23f, 1}, light);
    Color c = Mix(fill, kGold, rim);
    c.a = body;
    return c;
  });
  // For the 740 x 120 rows, in its own colours: the summary brings it in untinted.
  art.scorerow = Painted("Board/scorerow", 740, 120, [](float x, float y, float pixel) {
    const float d = RoundedRectDistance(x, y, 370, 60, 60);
    const float rim = Cover(d, pixel) * (1 - Cover(d + 2.5f, pixel));
    Color c = Mix(Color{0.02f, 0.10f, 0.07f, 0.55f}, Color{kGold.r, kGold.g, kGold.b, 0.9f}, rim);
    c.a *= Cover(d, pixel);
    return c;
  });
  // For the 160 x 80 switch: a pill track and a round knob at one end.
  const auto paintSwitch = [](bool on) {
    return [on](float x, float y, float pixel) {
      const float track = Cover(RoundedRectDistance(x, y, 80, 40, 40), pixel);
      const float knob = Cover(std::hypot(x - (on ? 40.0f : -40.0f), y) - 32, pixel);
      const Color trackColor = on ? Color{0.55f, 0.45f, 0.18f, 1} : Color{0.25f, 0.3f, 0.28f, 1};
      const Color knobColor = on ? kGold : Color{0.85f, 0.88f, 0.86f, 1};
      Color c = Mix(trackColor, knobColor, knob);
      c.a = std::max(track, knob);
      return c;
    };
  };
  art.switchOn = Painted("Board/switchOn", 160, 80, paintSwitch(true));
  art.switchOff = Painted("Board/switchOff", 160, 80, paintSwitch(false));
  art.gift = Painted("Board/gift", 240, 240, [](float x, float y, float pixel) {
    // The box, its lid a little wider, the ribbon across both and two loops of the bow on top.
    const float box = RoundedRectDistance(x, y + 30, 80, 70, 8);
    const float lid = RoundedRectDistance(x, y - 48, 92, 20, 6);
    const float ribbon = std::abs(x) - 12;
    const float loopLeft = std::abs(std::hypot(x + 28, y - 88) - 22) - 7;
    const float loopRight = std::abs(std::hypot(x - 28, y - 88) - 22) - 7;
    const float shape = std::min({box, lid, loopLeft, loopRight});
    const float inRibbon = Cover(std::max(ribbon, std::min(box, lid)), pixel);
    const float a = Cover(shape, pixel);
    // The ribbon reads lighter than the paper.
    const float v = 0.72f + 0.28f * inRibbon;
    return Color{v, v, v, a};
  });
  return art;
}

}  // namespace

const Sprites& Get() {
  static const Sprites sprites = PaintAll();
  return sprites;
}

}  // namespace board_art
