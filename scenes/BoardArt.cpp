#include "scenes/BoardArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

using platform::Color;
using platform::Sprite;
using platform::SpriteRef;
using platform::Vec2;

namespace board_art {
namespace {

constexpr Color kFeltCentre{0.10f, 0.43f, 0.27f, 1};
constexpr Color kFeltEdge{0.03f, 0.21f, 0.13f, 1};

std::uint32_t Pack(Color c) {
  auto channel = [](float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  return channel(c.a) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// `shade` gets pixel centres with the origin at the sprite's centre and y up.
SpriteRef Paint(std::string name, int width, int height,
                const std::function<Color(float x, float y)>& shade) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->width = width;
  sprite->height = height;
  sprite->pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      sprite->pixels.push_back(Pack(shade(static_cast<float>(col) + 0.5f - width / 2.0f,
                                          height / 2.0f - static_cast<float>(row) - 0.5f)));
    }
  }
  return sprite;
}

// Signed distance to a rounded rectangle centred on the origin; negative inside.
float RoundedRectDistance(float x, float y, float halfWidth, float halfHeight, float radius) {
  const float qx = std::abs(x) - halfWidth + radius;
  const float qy = std::abs(y) - halfHeight + radius;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Pixel coverage of a shape from its signed distance in pixels.
float Cover(float distance) {
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

Color White(float alpha) {
  return {1, 1, 1, alpha};
}

Color Mix(Color from, Color to, float t) {
  return {platform::Lerp(from.r, to.r, t), platform::Lerp(from.g, to.g, t),
          platform::Lerp(from.b, to.b, t), platform::Lerp(from.a, to.a, t)};
}

// Hard-edged pieces are painted at twice their layout size, so they stay sharp on the densest
// phones; soft ones at their layout size.
Sprites PaintAll() {
  Sprites art;
  constexpr float kCorner = 10;  // the card art's corner radius, in layout units
  art.slot = Paint("Board/slot", static_cast<int>(2 * kCardSize.x),
                   static_cast<int>(2 * kCardSize.y), [](float x, float y) {
                     const float d =
                         RoundedRectDistance(x, y, kCardSize.x, kCardSize.y, 2 * kCorner);
                     // A faint fill inside a brighter rim 5 pixels wide.
                     return White(0.10f * Cover(d) + 0.40f * Cover(d) * Cover(-d - 5));
                   });
  const int glowWidth = static_cast<int>(kCardSize.x + 2 * kGlowMargin);
  const int glowHeight = static_cast<int>(kCardSize.y + 2 * kGlowMargin);
  art.glow = Paint("Board/glow", glowWidth, glowHeight, [](float x, float y) {
    const float d = RoundedRectDistance(x, y, kCardSize.x / 2, kCardSize.y / 2, kCorner);
    const float rim = std::exp(-(d / 11) * (d / 11));
    return White(d <= 0 ? 0.22f + 0.6f * rim : 0.8f * rim);
  });
  art.spark = Paint("Board/spark", 32, 32, [](float x, float y) {
    const float r = std::clamp(std::hypot(x, y) / 16, 0.0f, 1.0f);
    return White(std::pow(std::clamp(1.3f * (1 - r), 0.0f, 1.0f), 1.5f));
  });
  art.recycle = Paint("Board/recycle", 240, 240, [](float x, float y) {
    constexpr float kRing = 96;
    constexpr float kThickness = 12;
    constexpr float kPi = 3.14159265f;
    const float angle = std::atan2(y, x) * 180 / kPi;
    const bool inGap = angle > 40 && angle < 95;
    float alpha = inGap ? 0 : Cover(std::abs(std::hypot(x, y) - kRing) - kThickness / 2);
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
        const Vec2 p{x + (static_cast<float>(i) - 1.5f) / 4,
                     y + (static_cast<float>(j) - 1.5f) / 4};
        const float a = side(tip, left, p), b = side(left, right, p), c = side(right, tip, p);
        hits += (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0) ? 1 : 0;
      }
    }
    alpha = std::max(alpha, static_cast<float>(hits) / 16);
    return White(alpha);
  });
  // For the 300 x 96 controls.
  art.button = Paint("Board/button", 600, 192, [](float x, float y) {
    return White(Cover(RoundedRectDistance(x, y, 300, 96, 96)));
  });
  // A smooth gradient: a small picture, stretched over the screen.
  art.felt = Paint("Board/felt", 135, 240, [](float x, float y) {
    const float t = std::min(std::hypot(x / 67.5f, y / 120.0f) / 1.3f, 1.0f);
    return Mix(kFeltCentre, kFeltEdge, t * t);
  });
  return art;
}

}  // namespace

const Sprites& Get() {
  static const Sprites sprites = PaintAll();
  return sprites;
}

}  // namespace board_art
