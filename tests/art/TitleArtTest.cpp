/*
 * Checks the drawing helpers, the title-screen pictures and the menu sounds, each test building
 * its own input with nothing shared between them. The distance field and the resampler are
 * measured against simple shapes whose answers can be worked out by hand. The pictures are painted
 * at two sizes and judged by alpha and colour, and the sounds by their sample values and lengths.
 */
#include "art/TitleArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "art/DistanceField.h"
#include "art/MenuSounds.h"
#include "art/Resample.h"

namespace art {
namespace {

using platform::SpriteRef;

// Opacity as a fraction. A top byte of 255 gives exactly 1, so the tests can compare solid pixels
// with ==.
float Alpha(std::uint32_t p) {
  return static_cast<float>(p >> 24) / 255;
}
// One colour byte, 0 to 255: shift 16 is red, 8 is green and 0 is blue.
int Channel(std::uint32_t p, int shift) {
  return static_cast<int>((p >> shift) & 0xFF);
}

TEST(DistanceFieldTest, MeasuresFromTheEdgeOfTheShapeInPixels) {
  // A disc of radius 20 in a 64 x 64 picture.
  AlphaMask disc{64, 64, std::vector<float>(64 * 64)};
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Measured from the pixel's centre, hence the 0.5. The disc is then symmetric about (32,
      // 32), a corner shared by four pixels.
      const float d =
          std::hypot(static_cast<float>(x) + 0.5f - 32, static_cast<float>(y) + 0.5f - 32);
      disc.alpha[static_cast<size_t>(y) * 64 + x] = d < 20 ? 1.0f : 0.0f;
    }
  }
  const DistanceField field(disc);
  // Inside is negative: this point is 10 from the centre, so 10 short of the edge. The tolerance
  // is there because the mask has hard, stepped edges.
  EXPECT_NEAR(field.At(32, 32 - 10), -10, 0.75f);
  EXPECT_LT(field.At(32, 32), -17) << "deepest in the middle";
  EXPECT_NEAR(field.At(32 + 20, 32), 0, 0.75f);
  EXPECT_NEAR(field.At(32, 32 - 28), 8, 0.75f);
  // 14.14 is 20 / sqrt(2), so the point lies on the circle. A measure taking the larger of the two
  // axes would give about -6 here.
  EXPECT_NEAR(field.At(32 + 14.14f, 32 + 14.14f), 0, 0.75f) << "round, not square";
  // The point is 42 from the centre and so 22 from the edge. Clamping it to the picture's border
  // would give only about 12.
  EXPECT_GT(field.At(-10, 32), 20) << "beyond the picture it keeps growing";
}

TEST(ResampleTest, KeepsFlatColourAndSoftEdgesTrueAtAnySize) {
  // Opaque red on the left half, transparent (black) on the right.
  std::vector<std::uint32_t> picture(40 * 10);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x)
      picture[static_cast<size_t>(y) * 40 + x] = 0xFFE02020;
  }
  // The three sizes shrink by an uneven ratio, enlarge three times and keep the size as it is.
  for (const auto& [w, h] : {std::pair{13, 7}, std::pair{120, 30}, std::pair{40, 10}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    const std::vector<std::uint32_t> out = Resample(picture, 40, 10, w, h);
    ASSERT_EQ(out.size(), static_cast<size_t>(w) * h);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = out[static_cast<size_t>(h / 2) * w + x];
      // Nearly clear pixels are skipped, as their colour hardly shows and rounding can shift it.
      if (Alpha(p) < 0.02f)
        continue;
      // Wherever there is any of the red, it is the red: the transparent side does not darken it.
      EXPECT_NEAR(Channel(p, 16), 0xE0, 2) << x;
      EXPECT_NEAR(Channel(p, 8), 0x20, 2) << x;
    }
    EXPECT_EQ(Alpha(out.front()), 1);
    // The far corner must be zero in every byte, so no red is left behind under zero alpha.
    EXPECT_EQ(out.back(), 0u);
  }
}

// Every title-screen picture painted at its designed size and at a third of it.
TEST(TitleArtTest, EveryPicturePaintsAtAnySizeWithClearMarginsAndSomethingToSee) {
  const std::vector<SpriteRef> sprites = GenerateTitleArt();
  std::map<std::string, SpriteRef> named;
  for (const SpriteRef& s : sprites)
    named[s->name] = s;
  for (const char* name :
       {"Menu/background", "Menu/rays", "Menu/title", "Menu/subtitle", "Menu/cardfan", "Menu/crown",
        "Menu/sparkle", "Menu/goldbutton", "Menu/glassbutton"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(named.count(name), 1u);
    const SpriteRef& sprite = named.at(name);
    for (const int divide : {1, 3}) {
      // Dividing rounds down, so max keeps a very small sprite at least one pixel wide and high.
      const int w = std::max(1, sprite->width / divide);
      const int h = std::max(1, sprite->height / divide);
      const std::vector<std::uint32_t> pixels = sprite->paint(w, h);
      ASSERT_EQ(pixels.size(), static_cast<size_t>(w) * h);
      // max_element needs at least one pixel; the size check above makes sure of it, as w and h
      // are at least 1.
      const float most = Alpha(*std::max_element(
          pixels.begin(), pixels.end(), [](auto a, auto b) { return Alpha(a) < Alpha(b); }));
      EXPECT_GT(most, 0.3f) << "nothing drawn at " << w << "x" << h;
      // The background is let off because it may fill its picture right to the corners.
      if (std::string(name) != "Menu/background") {
        EXPECT_LT(Alpha(pixels.front()), 0.05f) << "its corner is see-through";
        EXPECT_LT(Alpha(pixels.back()), 0.05f) << "its corner is see-through";
      }
    }
  }
  // The wordmark is gold: where it is solid, red over green over blue.
  const SpriteRef& title = named.at("Menu/title");
  const std::vector<std::uint32_t> pixels = title->paint(title->width, title->height);
  int gold = 0;
  for (const std::uint32_t p : pixels) {
    // Only fully opaque pixels count. (230, 180, 90) passes: red is over 200 and over green, and
    // green leads blue by more than 40.
    gold += Alpha(p) == 1 && Channel(p, 16) > 200 && Channel(p, 16) > Channel(p, 8) &&
                    Channel(p, 8) > Channel(p, 0) + 40
                ? 1
                : 0;
  }
  // More than a twentieth of the whole picture, clear margins included, must be gold.
  EXPECT_GT(gold, static_cast<int>(pixels.size()) / 20);
}

TEST(MenuSoundsTest, TheIntroRisesIntoItsChordAndTheButtonIsShort) {
  std::map<std::string, platform::AudioClipRef> clips;
  for (const platform::AudioClipRef& c : SynthesizeMenuSounds())
    clips[c->name] = c;
  ASSERT_EQ(clips.size(), 3u);
  for (const auto& [name, clip] : clips) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(clip->samples.empty());
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(),
                            [](float s) { return std::isfinite(s) && std::abs(s) <= 1; }));
  }
  const std::vector<float>& intro = clips.at("Sounds/menu_intro")->samples;
  // Loudest sample between two times in seconds, so 0.4 starts at index 17640. The intro has to
  // last at least 2.2 s for the latest window used below.
  const auto peak = [&intro](double from, double to) {
    float most = 0;
    for (auto i = static_cast<size_t>(from * 44100); i < static_cast<size_t>(to * 44100); ++i)
      most = std::max(most, std::abs(intro[i]));
    return most;
  };
  // Loudest as the title lands, 0.4 s in; quieter before it and by the end.
  EXPECT_LT(peak(0, 0.3), peak(0.4, 0.6));
  // By then the intro must have fallen to under a tenth of its loudest stretch, so it does not end
  // abruptly.
  EXPECT_LT(peak(2.1, 2.2), peak(0.4, 0.6) / 10);
  EXPECT_LT(clips.at("Sounds/menu_button")->Length(), 0.2);
  EXPECT_GT(clips.at("Sounds/menu_music")->Length(), 16) << "the music loops, not a sting";
}

}  // namespace
}  // namespace art
