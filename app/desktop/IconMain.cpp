// brindle-icon: paints the game's icon, a card with a heart on the felt, as a PNG of each size
// asked for, into the hicolor theme's folders under OUT: OUT/NxN/apps/brindle.png.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Straight colour, not multiplied by its alpha, with channels from 0 to 1.
struct Rgba {
  float r, g, b, a;
};

// Each colour is weighted by the share it covers, and dividing by the combined alpha takes that
// weight out again. Half-opaque white over opaque black gives a = 0.5 + 1 * 0.5 = 1 and channels
// of 0.5.
Rgba Over(Rgba under, Rgba top) {
  const float a = top.a + under.a * (1 - top.a);
  // Both layers are empty here, and mix would divide by zero.
  if (a <= 0)
    return {0, 0, 0, 0};
  const auto mix = [&](float u, float t) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {mix(under.r, top.r), mix(under.g, top.g), mix(under.b, top.b), a};
}

// Signed distance to a box centred on the origin, with half sizes hw and hh and corner radius r:
// negative inside, 0 on the edge. At the card's centre qx is -0.4 and qy is -0.6, so the result is
// -0.4 - 0.1 = -0.5, the distance to the nearest side.
float RoundedBox(float x, float y, float hw, float hh, float r) {
  const float qx = std::abs(x) - hw + r;
  const float qy = std::abs(y) - hh + r;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// One sample in units where the icon spans -1..1, y up.
Rgba Shade(float x, float y) {
  Rgba c{0, 0, 0, 0};
  if (RoundedBox(x, y, 0.96f, 0.96f, 0.24f) <= 0) {
    const float light = 1 - 0.35f * std::hypot(x, y);
    c = Over(c, {0.06f * light + 0.02f, 0.38f * light, 0.22f * light, 1});
  }
  // The card, tilted a little, with a gold rim.
  const float t = 0.17f;
  // Turns the sample into the card's own axes, about 10 degrees round; the heart uses the same
  // axes and so tilts with it.
  const float cx = x * std::cos(t) + y * std::sin(t);
  const float cy = -x * std::sin(t) + y * std::cos(t);
  const float card = RoundedBox(cx, cy, 0.50f, 0.70f, 0.10f);
  if (card <= 0)
    c = Over(c, card > -0.05f ? Rgba{1, 0.86f, 0.45f, 1} : Rgba{0.98f, 0.97f, 0.93f, 1});
  // The heart: (x² + y² − 1)³ − x²y³ ≤ 0, scaled into the card.
  const float hx = cx / 0.36f;
  // Adding 0.05 moves the heart's centre down to cy = -0.05.
  const float hy = (cy + 0.05f) / 0.36f;
  const float q = hx * hx + hy * hy - 1;
  if (q * q * q - hx * hx * hy * hy * hy <= 0)
    c = Over(c, {0.80f, 0.10f, 0.14f, 1});
  return c;
}

bool Paint(int size, const std::filesystem::path& file) {
  constexpr int kSamples = 4;  // a side, so edges are smooth at 16 pixels too
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
  for (int row = 0; row < size; ++row) {
    for (int col = 0; col < size; ++col) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < kSamples; ++j) {
        for (int i = 0; i < kSamples; ++i) {
          // Samples sit at the centres of a 4 by 4 grid within the pixel. At size 16 the first x
          // is 0.125 / 16 * 2 - 1, about -0.984; y is flipped because rows count downwards.
          const float x = ((col + (i + 0.5f) / kSamples) / size) * 2 - 1;
          const float y = 1 - ((row + (j + 0.5f) / kSamples) / size) * 2;
          const Rgba s = Shade(x, y);
          r += s.r * s.a;
          g += s.g * s.a;
          b += s.b * s.a;
          a += s.a;
        }
      }
      const float n = kSamples * kSamples;
      const auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
      };
      const float alpha = a / n;
      // The sums are weighted by alpha, so dividing by their alpha keeps empty samples from
      // darkening the edges: 8 opaque samples of 16 give alpha 0.5 and their full colour.
      const float un = a > 0 ? 1 / a : 0;
      pixels[static_cast<std::size_t>(row) * size + col] =
          channel(alpha) << 24 | channel(r * un) << 16 | channel(g * un) << 8 | channel(b * un);
    }
  }
  // The surface uses the vector's memory without copying it, so the pixels must outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32, size * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr)
    return false;
  std::filesystem::create_directories(file.parent_path());
  const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: brindle-icon OUT SIZE...\n");
    return 2;
  }
  SDL_SetMainReady();
  const std::filesystem::path out = argv[1];
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    // Text that is not a number becomes 0 in atoi and is refused here. The first failure ends the
    // run, leaving the sizes already painted on disk.
    if (size < 8 || size > 1024 || !Paint(size, out / folder / "apps" / "brindle.png")) {
      std::fprintf(stderr, "brindle-icon: cannot paint the %s icon\n", argv[i]);
      return 1;
    }
  }
  return 0;
}
