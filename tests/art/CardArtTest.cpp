/*
 * Checks the generated card pictures by painting them and reading the pixels back. The fixture
 * paints each sprite once at kW x kH and keeps the results by name in static maps, which the tests
 * then only read. Some tests look at fixed spots or at the corner index, others compare whole
 * pictures through MeanDifference. The last test paints afresh at two other sizes and uses Shrink
 * to bring the larger one down for comparison.
 */
#include "art/CardArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace art {
namespace {

using platform::Sprite;
using platform::SpriteRef;

constexpr int kW = kCardArtWidth;
constexpr int kH = kCardArtHeight;

// A sprite's picture painted at one size.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Calls the sprite's own paint callback, so the sprite's `pixels` are not touched. At() relies on
// the callback returning width x height pixels, row by row.
Picture Paint(const Sprite& sprite, int width, int height) {
  return {width, height, sprite.paint(width, height)};
}

// Every card painted at the size it is designed at, where the pixel checks below are laid out.
class CardArtTest : public testing::Test {
 protected:
  // Runs once before the first test of the suite, so the tests share one set of paintings and must
  // leave them unchanged. A repeated name would silently replace the earlier entry here, which is
  // why the first test counts a fresh list.
  static void SetUpTestSuite() {
    for (const SpriteRef& s : GenerateCardArt()) {
      sprites_[s->name] = s;
      pictures_[s->name] = Paint(*s, kW, kH);
    }
  }
  static void TearDownTestSuite() {
    sprites_.clear();
    pictures_.clear();
  }

  // `at` throws on an unknown name, so a misspelt card fails its test instead of adding an empty
  // picture to the map.
  static const Picture& Get(const std::string& name) { return pictures_.at(name); }

  static std::map<std::string, SpriteRef> sprites_;
  static std::map<std::string, Picture> pictures_;
};

std::map<std::string, SpriteRef> CardArtTest::sprites_;
std::map<std::string, Picture> CardArtTest::pictures_;

const char* const kSuits[] = {"clubs", "diamonds", "hearts", "spades"};
const char* const kRanks[] = {"Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                              "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};

std::string FaceName(const std::string& suit, const std::string& rank) {
  return "Cards/" + suit + "/" + suit + "_" + rank;
}

// The first back has no number: Cover, then Cover1 to Cover7, eight in all.
std::vector<std::string> BackNames() {
  std::vector<std::string> names = {"Cards/covers/Cover"};
  for (int i = 1; i < 8; ++i) {
    names.push_back("Cards/covers/Cover" + std::to_string(i));
  }
  return names;
}

// Rows lie one after another: in a picture 72 wide, x 3 of row 2 is index 2 * 72 + 3 = 147.
// Nothing checks the range, so callers keep x and y inside the picture.
std::uint32_t At(const Picture& s, int x, int y) {
  return s.pixels[static_cast<size_t>(y) * s.width + x];
}
// Pixels are packed as 0xAARRGGBB. The helpers return signed ints, so two channels can be
// subtracted without wrapping round.
int Alpha(std::uint32_t p) {
  return static_cast<int>(p >> 24);
}
int Red(std::uint32_t p) {
  return static_cast<int>((p >> 16) & 0xFF);
}
int Green(std::uint32_t p) {
  return static_cast<int>((p >> 8) & 0xFF);
}
int Blue(std::uint32_t p) {
  return static_cast<int>(p & 0xFF);
}

TEST_F(CardArtTest, ProducesEveryFaceAndBackOncePaintedOnlyWhenAsked) {
  std::set<std::string> expected;
  for (const char* suit : kSuits) {
    for (const char* rank : kRanks) {
      expected.insert(FaceName(suit, rank));
    }
  }
  for (const std::string& back : BackNames()) {
    expected.insert(back);
  }
  // 4 suits x 13 ranks + 8 backs = 60; checking it first shows that the expected list itself holds
  // no repeats.
  ASSERT_EQ(expected.size(), 60u);

  const std::vector<SpriteRef> again = GenerateCardArt();
  ASSERT_EQ(again.size(), 60u);  // no duplicates hiding behind the name map
  std::set<std::string> names;
  for (const SpriteRef& s : again) {
    names.insert(s->name);
    EXPECT_EQ(s->width, kW) << s->name;
    EXPECT_EQ(s->height, kH) << s->name;
    // Generating must leave the pixels empty; they come only from calling `paint`.
    EXPECT_TRUE(s->pixels.empty()) << s->name;
    ASSERT_TRUE(s->paint) << s->name;
    EXPECT_EQ(s->paint(72, 100).size(), 72u * 100) << s->name;
  }
  EXPECT_EQ(names, expected);
}

TEST_F(CardArtTest, CornersAreCutAwayAndTheCardBodyIsOpaque) {
  for (const auto& [name, picture] : pictures_) {
    const Picture& s = picture;
    // (2, 2) is tested besides the four outermost pixels, so the cut has to reach further in than
    // a single pixel.
    for (auto [x, y] : {std::pair{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}, {2, 2}}) {
      EXPECT_EQ(Alpha(At(s, x, y)), 0) << name << " at " << x << "," << y;
    }
    // The middle of each edge must be solid right to the border, and (20, 20) limits how far in
    // the corner cut may reach.
    for (auto [x, y] : {std::pair{kW / 2, kH / 2},
                        {kW / 2, 0},
                        {0, kH / 2},
                        {kW - 1, kH / 2},
                        {kW / 2, kH - 1},
                        {20, 20}}) {
      EXPECT_EQ(Alpha(At(s, x, y)), 255) << name << " at " << x << "," << y;
    }
  }
}

// The top-left corner strip stays visible when a card is covered in a column, so it alone must
// tell the suit colour apart.
TEST_F(CardArtTest, CornerIndexIsRedForRedSuitsAndNeverRedForBlackOnes) {
  for (const char* suit : kSuits) {
    const bool red = std::string(suit) == "hearts" || std::string(suit) == "diamonds";
    for (const char* rank : kRanks) {
      const Picture& s = Get(FaceName(suit, rank));
      int ink = 0;
      int reddish = 0;
      for (int y = 10; y < 140; ++y) {
        for (int x = 6; x < 76; ++x) {
          const std::uint32_t p = At(s, x, y);
          // Ink is anything darker than an average of 200 per channel, which leaves the light card
          // ground out.
          if (Red(p) + Green(p) + Blue(p) < 600) {
            ++ink;
            // Red must lead both other channels by more than 80: (200, 30, 40) counts, while a
            // pale edge pixel such as (230, 150, 150) is ink but not reddish.
            reddish += Red(p) > Green(p) + 80 && Red(p) > Blue(p) + 80 ? 1 : 0;
          }
        }
      }
      // The window holds 70 x 130 = 9100 pixels. Without this minimum a blank corner would pass
      // the check for black suits, since no ink also means no red.
      EXPECT_GT(ink, 1200) << suit << " " << rank << ": corner index missing";
      if (red) {
        // A fifth of the ink may miss the red test, which leaves room for blended edge pixels.
        EXPECT_GT(reddish, ink * 8 / 10) << suit << " " << rank;
      } else {
        EXPECT_EQ(reddish, 0) << suit << " " << rank;
      }
    }
  }
}

TEST_F(CardArtTest, BottomRightIndexIsTheTopLeftOneTurnedHalfARound) {
  for (const char* suit : kSuits) {
    for (const char* rank : kRanks) {
      const Picture& s = Get(FaceName(suit, rank));
      int mismatched = 0;
      for (int y = 10; y < 140; ++y) {
        for (int x = 6; x < 76; ++x) {
          const std::uint32_t a = At(s, x, y);
          // Half a turn maps (x, y) to (kW - 1 - x, kH - 1 - y), so (6, 10) is paired with (kW -
          // 7, kH - 11).
          const std::uint32_t b = At(s, kW - 1 - x, kH - 1 - y);
          const int diff = std::max({std::abs(Red(a) - Red(b)), std::abs(Green(a) - Green(b)),
                                     std::abs(Blue(a) - Blue(b)), std::abs(Alpha(a) - Alpha(b))});
          // The worst channel decides, with 24 levels of tolerance; fewer than 20 of the 9100
          // pairs may exceed it.
          mismatched += diff > 24 ? 1 : 0;
        }
      }
      EXPECT_LT(mismatched, 20) << suit << " " << rank;
    }
  }
}

// Sums the red, green and blue differences of each pixel and averages over the pixels, so the
// result runs from 0 to 765. Alpha is left out. Both pictures must be the same size and not empty.
double MeanDifference(const Picture& a, const Picture& b) {
  double sum = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    sum += std::abs(Red(a.pixels[i]) - Red(b.pixels[i])) +
           std::abs(Green(a.pixels[i]) - Green(b.pixels[i])) +
           std::abs(Blue(a.pixels[i]) - Blue(b.pixels[i]));
  }
  return sum / static_cast<double>(a.pixels.size());
}

TEST_F(CardArtTest, BacksAreClearlyDifferentFromEachOther) {
  const std::vector<std::string> backs = BackNames();
  for (size_t i = 0; i < backs.size(); ++i) {
    // Starting at i + 1 compares each pair once and never a back with itself: 28 pairs.
    for (size_t j = i + 1; j < backs.size(); ++j) {
      EXPECT_GT(MeanDifference(Get(backs[i]), Get(backs[j])), 40) << backs[i] << " vs " << backs[j];
    }
  }
}

TEST_F(CardArtTest, EveryFaceIsItsOwnPicture) {
  // Same suit neighbours and same rank across suits are the likeliest to be mixed up.
  for (const char* suit : kSuits) {
    for (int r = 0; r + 1 < 13; ++r) {
      // The limit is low because the average covers the whole card: a full black-to-white change
      // on 1% of the pixels gives only 7.65.
      EXPECT_GT(MeanDifference(Get(FaceName(suit, kRanks[r])), Get(FaceName(suit, kRanks[r + 1]))),
                1.0)
          << suit << " " << kRanks[r];
    }
  }
  for (const char* rank : kRanks) {
    // These pairs share their ink colour, so only the shapes can tell them apart.
    EXPECT_GT(MeanDifference(Get(FaceName("clubs", rank)), Get(FaceName("spades", rank))), 1.0)
        << rank;
    EXPECT_GT(MeanDifference(Get(FaceName("hearts", rank)), Get(FaceName("diamonds", rank))), 1.0)
        << rank;
  }
}

// The picture brought down by averaging each block of factor x factor pixels.
Picture Shrink(const Picture& big, int factor) {
  // Whole-number division drops leftover columns and rows, so the sides should be multiples of
  // factor, as 288 x 400 by 4 is.
  Picture small{big.width / factor, big.height / factor, {}};
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      // Premultiplied, as a renderer would blend it.
      double a = 0, r = 0, g = 0, b = 0;
      for (int v = 0; v < factor; ++v) {
        for (int u = 0; u < factor; ++u) {
          const std::uint32_t p = At(big, x * factor + u, y * factor + v);
          const double alpha = Alpha(p) / 255.0;
          a += alpha;
          r += Red(p) * alpha;
          g += Green(p) * alpha;
          b += Blue(p) * alpha;
        }
      }
      // Divides by the summed alpha to get back to unpremultiplied colour. With 8 of 16 pixels
      // opaque at red 224 and the rest clear, red stays 224 and alpha becomes 128. A wholly clear
      // block gives 0 instead of dividing by zero.
      auto channel = [&](double c) {
        return static_cast<std::uint32_t>(a > 0 ? std::lround(c / a) : 0);
      };
      small.pixels.push_back(static_cast<std::uint32_t>(std::lround(a * 255 / (factor * factor)))
                                 << 24 |
                             channel(r) << 16 | channel(g) << 8 | channel(b));
    }
  }
  return small;
}

// The size a card is drawn at in the window matters most: painted there, every card must look as
// its large painting brought down does, corner index, pips, panels and patterns in their places.
TEST_F(CardArtTest, PaintedSmallACardLooksAsItsLargePaintingBroughtDown) {
  for (const auto& [name, sprite] : sprites_) {
    const Picture small = Paint(*sprite, 72, 100);
    const Picture reference = Shrink(Paint(*sprite, 72 * 4, 100 * 4), 4);
    EXPECT_LT(MeanDifference(small, reference), 3.0) << name;
    int alphaOff = 0;
    for (size_t i = 0; i < small.pixels.size(); ++i) {
      // MeanDifference ignores alpha, so the outline needs this count of its own.
      alphaOff += std::abs(Alpha(small.pixels[i]) - Alpha(reference.pixels[i])) > 24 ? 1 : 0;
    }
    EXPECT_EQ(alphaOff, 0) << name << ": the outline moved";
  }
}

}  // namespace
}  // namespace art
