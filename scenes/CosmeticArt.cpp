/*
 * Draws the table felts, profile frames and tab backgrounds from formulas. Felt, Frame and Tab
 * each give Painted a function that returns the colour at one point, and Painted wraps it in a
 * sprite whose paint callback samples it over a pixel grid. Frames and tabs turn distances from an
 * outline into one-pixel coverage, which keeps their edges soft at whatever size is painted.
 * PaintAll fills the lists in index order, and Get keeps that one result for later callers.
 */
#include "scenes/CosmeticArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "scenes/BoardArt.h"

using platform::Color;
using platform::Sprite;
using platform::SpriteRef;

namespace cosmetic_art {
namespace {

// Blends alpha along with the colour. t is not clamped, so callers keep it between 0 and 1.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// u, v run from 0 to 1 across the picture, v downwards; `pixel` is one pixel in those units.
using Shade = std::function<Color(float u, float v, float pixel)>;

// Only stores the recipe: the shade is moved into the paint callback, which may run long after
// this returns, so a shade must capture its look by value. Width and height are the design size;
// the callback works at the size it is given.
SpriteRef Painted(std::string name, int width, int height, Shade shade) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->width = width;
  sprite->height = height;
  sprite->paint = [shade = std::move(shade)](int w, int h) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const float pixel = 1.0f / static_cast<float>(std::max(w, h));
    for (int row = 0; row < h; ++row) {
      // Samples at pixel centres: with 240 rows the first v is 0.5 / 240, about 0.002, so 0 and 1
      // themselves are never reached.
      const float v = (static_cast<float>(row) + 0.5f) / static_cast<float>(h);
      for (int col = 0; col < w; ++col)
        pixels.push_back(
            shade((static_cast<float>(col) + 0.5f) / static_cast<float>(w), v, pixel).Argb());
    }
    return pixels;
  };
  return sprite;
}

struct FeltLook {
  Color centre;
  Color edge;
  int pattern;  // 0 plain, 1 diamonds, 2 pinstripes, 3 dots, 4 checks
};

// A felt lit towards the middle, with its weave's pattern in a faint lighter thread.
SpriteRef Felt(int number, FeltLook look) {
  return Painted(
      "Cosmetics/felt" + std::to_string(number), 135, 240, [look](float u, float v, float) {
        // The 1.3 pushes the full edge colour out towards the corners: the middle of a side gives
        // 0.59, a corner 1.18, which is cut to 1.
        const float x = (u * 2 - 1) / 1.3f, y = (v * 2 - 1) / 1.3f;
        Color c = Mix(look.centre, look.edge, std::min(x * x + y * y, 1.0f));
        const float px = u * 27, py = v * 48;  // pattern cells, about square
        float thread = 0;
        switch (look.pattern) {
          case 1:
            // The lines fall where the sum or difference of px and py is odd. px - py can go down
            // to -48 and fmod keeps the sign, so 96 is added to stay positive; being a multiple of
            // the period 2, it does not shift the pattern.
            thread = std::abs(std::fmod(px + py, 2.0f) - 1) < 0.06f ||
                             std::abs(std::fmod(px - py + 96, 2.0f) - 1) < 0.06f
                         ? 1
                         : 0;
            break;
          case 2:
            thread = std::fmod(px, 1.5f) < 0.08f ? 1 : 0;
            break;
          case 3: {
            const float dx = std::fmod(px, 1.0f) - 0.5f, dy = std::fmod(py, 1.0f) - 0.5f;
            thread = dx * dx + dy * dy < 0.02f ? 1 : 0;
            break;
          }
          case 4:
            thread = (static_cast<int>(px / 2) + static_cast<int>(py / 2)) % 2 == 0 ? 0.5f : 0;
            break;
          default:
            break;
        }
        return Mix(c, Color{1, 1, 1, 1}, 0.09f * thread);
      });
}

// The ring shades from `inner` at the bottom right to `rim` at the top left.
struct FrameLook {
  Color rim;
  Color inner;
  int studs;  // jewels around the ring; 0 for none
};

// A ring around a round picture: a metal rim lit from the top left, jewels set in it.
SpriteRef Frame(int number, FrameLook look) {
  return Painted(
      "Cosmetics/frame" + std::to_string(number), 256, 256, [look](float u, float v, float pixel) {
        const float x = u - 0.5f, y = v - 0.5f;
        const float r = std::hypot(x, y);
        // Turns a signed distance into coverage: 1 from half a pixel inside the outline, 0.5 on
        // it, 0 from half a pixel outside.
        auto cover = [pixel](float d) { return std::clamp(0.5f - d / pixel, 0.0f, 1.0f); };
        const float ring = cover(r - 0.49f) * (1 - cover(r - 0.40f));
        // v grows downwards, so x + y is lowest at the top left, where the light reaches 1.
        const float light = std::clamp(0.5f - (x + y), 0.0f, 1.0f);
        Color c = Mix(look.inner, look.rim, light);
        c.a = ring;
        if (look.studs > 0) {
          const float angle = std::atan2(y, x);
          const float step = 6.2831853f / static_cast<float>(look.studs);
          // Snaps to the closest stud's angle, so one distance test per pixel is enough: with 8
          // studs, 45 degrees apart, a pixel at 100 degrees is tested against the stud at 90. The
          // studs sit at 0.445, midway across the ring.
          const float nearest = std::round(angle / step) * step;
          const float sx = 0.445f * std::cos(nearest), sy = 0.445f * std::sin(nearest);
          const float stud = cover(std::hypot(x - sx, y - sy) - 0.035f);
          c = Mix(c, Color{1, 1, 1, 1}, 0.8f * stud);
          c.a = std::max(c.a, stud);
        }
        return c;
      });
}

SpriteRef Tab(bool active) {
  return Painted(active ? "Cosmetics/tabOn" : "Cosmetics/tabOff", 300, 96,
                 [active](float u, float v, float pixel) {
                   const float x = (u - 0.5f) * 300, y = (v - 0.5f) * 96;
                   // A rounded box of half size 150 by 48 with corner radius 40. At x = 150, y = 0
                   // this gives qx = 40, qy = -8 and d = 0, exactly on the outline.
                   const float qx = std::abs(x) - 150 + 40, qy = std::abs(y) - 48 + 40;
                   const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                                   std::min(std::max(qx, qy), 0.0f) - 40;
                   const float coverage = std::clamp(0.5f - d / (pixel * 300), 0.0f, 1.0f);
                   Color c = active ? board_art::kGold : Color{1, 1, 1, 0.18f};
                   c.a *= coverage;
                   return c;
                 });
}

Sprites PaintAll() {
  Sprites art;
  art.felts.push_back(board_art::Get().felt);
  const FeltLook felts[] = {
      {{0.10f, 0.22f, 0.48f, 1}, {0.03f, 0.08f, 0.22f, 1}, 1},  // royal blue, diamonds
      {{0.50f, 0.09f, 0.12f, 1}, {0.22f, 0.03f, 0.05f, 1}, 2},  // casino red, pinstripes
      {{0.30f, 0.12f, 0.42f, 1}, {0.11f, 0.04f, 0.18f, 1}, 3},  // velvet purple, dots
      {{0.20f, 0.22f, 0.24f, 1}, {0.06f, 0.07f, 0.08f, 1}, 4},  // charcoal, checks
      {{0.05f, 0.40f, 0.42f, 1}, {0.01f, 0.16f, 0.18f, 1}, 1},  // teal, diamonds
  };
  // The table needs kBackgrounds - 1 rows, as felt 0 is already in the list; a larger constant
  // without a new row would read past its end. The frames below need kFrames rows in the same way.
  for (int i = 0; i < kBackgrounds - 1; ++i)
    art.felts.push_back(Felt(i + 1, felts[i]));
  const FrameLook frames[] = {
      {{0.85f, 0.88f, 0.90f, 1}, {0.40f, 0.44f, 0.48f, 1}, 0},   // plain silver
      {{1.00f, 0.86f, 0.45f, 1}, {0.55f, 0.38f, 0.10f, 1}, 0},   // gold
      {{1.00f, 0.86f, 0.45f, 1}, {0.55f, 0.38f, 0.10f, 1}, 8},   // gold, eight studs
      {{0.55f, 0.85f, 1.00f, 1}, {0.10f, 0.30f, 0.60f, 1}, 12},  // sapphire
      {{1.00f, 0.45f, 0.50f, 1}, {0.50f, 0.05f, 0.12f, 1}, 6},   // ruby
      {{0.70f, 1.00f, 0.70f, 1}, {0.05f, 0.40f, 0.15f, 1}, 16},  // emerald
  };
  for (int i = 0; i < kFrames; ++i)
    art.frames.push_back(Frame(i, frames[i]));
  art.activeTab = Tab(true);
  art.inactiveTab = Tab(false);
  return art;
}

}  // namespace

const Sprites& Get() {
  static const Sprites sprites = PaintAll();
  return sprites;
}

}  // namespace cosmetic_art
