/*
 * Composes a picture of five overlapping cards by painting each face upright at the fan's scale
 * and resampling it through a rotation. Cards are handled from left to right, shadow first and
 * then face, so a shadow darkens only what was painted earlier. For each point being filled, the
 * fan position is mapped back into card units, which then either give a distance for the shadow or
 * a place to read in the face picture.
 */
#include "art/CardFan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "art/CardArt.h"

namespace art {
namespace {

constexpr float kCardWidth = 196;
constexpr float kCardHeight = kCardWidth * kCardArtHeight / kCardArtWidth;
// The card art's corner radius scaled with the width, 20 * 196 / 280 = 14, so the shadow's corners
// follow the card's.
constexpr float kCorner = 20.0f * kCardWidth / kCardArtWidth;
// The cards turn about a point below the picture, as a hand holds them.
constexpr PathPoint kPivot{kCardFanWidth / 2.0f, 770};
// Distance from the pivot to a card's centre; the upright card is centred at (410, 770 - 510 =
// 260).
constexpr float kReach = 510;
constexpr float kShadowDropX = 7;
constexpr float kShadowDropY = 12;
constexpr float kShadowSoftness = 14;
constexpr float kShadowAlpha = 0.45f;
constexpr float kDegrees = 3.14159265f / 180;

struct Held {
  Suit suit;
  int rank;
  float angle;  // degrees, clockwise
};
// The order is also the painting order: the last card lies on top.
constexpr std::array<Held, 5> kHand = {{{Suit::Spades, 10, -28},
                                        {Suit::Hearts, 11, -14},
                                        {Suit::Clubs, 12, 0},
                                        {Suit::Diamonds, 13, 14},
                                        {Suit::Spades, 1, 28}}};

// Where a card lies: its centre and its turn, mapping its own design units (origin top-left)
// onto the fan's and back.
struct Placement {
  PathPoint centre;
  float cos;
  float sin;
  PathPoint ToFan(float u, float v) const {
    const float x = u - kCardWidth / 2;
    const float y = v - kCardHeight / 2;
    return {centre.x + cos * x - sin * y, centre.y + sin * x + cos * y};
  }
  // Undoes ToFan with the transposed rotation, which is its inverse only while cos and sin belong
  // to the same angle.
  PathPoint ToCard(float x, float y) const {
    const float dx = x - centre.x;
    const float dy = y - centre.y;
    return {cos * dx + sin * dy + kCardWidth / 2, -sin * dx + cos * dy + kCardHeight / 2};
  }
};

// With y pointing down, positive angles lean right: 28 degrees puts the centre at about (649,
// 320).
Placement Place(float degrees) {
  const float a = degrees * kDegrees;
  return {
      {kPivot.x + kReach * std::sin(a), kPivot.y - kReach * std::cos(a)}, std::cos(a), std::sin(a)};
}

// The card's rectangle, grown by `margin` on every side and moved by (dx, dy), on the fan.
VectorPath Outline(const Placement& place, float margin, float dx, float dy) {
  VectorPath path;
  std::vector<PathPoint> corners;
  for (const PathPoint& c : {PathPoint{-margin, -margin}, PathPoint{kCardWidth + margin, -margin},
                             PathPoint{kCardWidth + margin, kCardHeight + margin},
                             PathPoint{-margin, kCardHeight + margin}}) {
    const PathPoint p = place.ToFan(c.x, c.y);
    // The shift is added after the turn, so the shadows fall in the same direction however a card
    // leans.
    corners.push_back({p.x + dx, p.y + dy});
  }
  path.AddPolygon(corners);
  return path;
}

// Signed distance to the rounded edge in card units, negative inside. The card's centre gives -84
// - 14 = -98, half its width; the square corner (0, 0) gives about 19.8 - 14 = 5.8, outside the
// rounding.
float RoundedRectDistance(float u, float v) {
  const float qx = std::abs(u - kCardWidth / 2) - kCardWidth / 2 + kCorner;
  const float qy = std::abs(v - kCardHeight / 2) - kCardHeight / 2 + kCorner;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
         kCorner;
}

// A card's picture, premultiplied, read between pixel centres.
class Sampler {
 public:
  // Copies the pixels and keeps no reference, so the canvas may be a temporary. Premultiplying
  // stops the colour of transparent pixels from bleeding into the blend.
  explicit Sampler(const PixelCanvas& card) : width_(card.Width()), height_(card.Height()) {
    const std::vector<std::uint32_t> argb = card.ToArgb();
    pixels_.reserve(argb.size());
    for (const std::uint32_t p : argb) {
      const float a = static_cast<float>(p >> 24) / 255;
      pixels_.push_back({static_cast<float>((p >> 16) & 0xFF) / 255 * a,
                         static_cast<float>((p >> 8) & 0xFF) / 255 * a,
                         static_cast<float>(p & 0xFF) / 255 * a, a});
    }
  }

  Rgba At(float x, float y) const {
    const float fx = x - 0.5f;
    const float fy = y - 0.5f;
    // Rounding down, not towards zero, keeps the weights in range left of the first pixel centre:
    // -0.3 becomes -1 with weight 0.7.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    std::array<float, 4> sum{};
    // Bilinear blend of four neighbours whose weights add up to 1: x = 10.75 takes 75% of column
    // 10 and 25% of column 11. Neighbours beyond the picture add nothing, so its edge fades out.
    for (const auto& [dx, dy, w] :
         {std::array<float, 3>{0, 0, (1 - tx) * (1 - ty)},
          std::array<float, 3>{1, 0, tx * (1 - ty)}, std::array<float, 3>{0, 1, (1 - tx) * ty},
          std::array<float, 3>{1, 1, tx * ty}}) {
      const int px = x0 + static_cast<int>(dx);
      const int py = y0 + static_cast<int>(dy);
      if (px < 0 || py < 0 || px >= width_ || py >= height_)
        continue;
      const std::array<float, 4>& p = pixels_[static_cast<size_t>(py) * width_ + px];
      for (std::size_t c = 0; c < 4; ++c)
        sum[c] += p[c] * w;
    }
    if (sum[3] <= 0)
      return {0, 0, 0, 0};
    // Divides the alpha back out to give straight colour; the test above keeps this from dividing
    // by zero.
    return {sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3], sum[3]};
  }

 private:
  int width_;
  int height_;
  std::vector<std::array<float, 4>> pixels_;
};

}  // namespace

PixelCanvas DrawCardFan(const FaceGlyphs& glyphs, int width, int height) {
  const float sx = static_cast<float>(width) / kCardFanWidth;
  const float sy = static_cast<float>(height) / kCardFanHeight;
  PixelCanvas fan(width, height, sx, sy);
  const int cardWidth = std::max(1, static_cast<int>(std::lround(kCardWidth * sx)));
  const int cardHeight = std::max(1, static_cast<int>(std::lround(kCardHeight * sy)));
  // Taken from the rounded size so the card's units span the whole picture: at half scale 137.2
  // pixels become 137, and the factor is 137 / 274.4, not 0.5.
  const float perUnitX = static_cast<float>(cardWidth) / kCardWidth;
  const float perUnitY = static_cast<float>(cardHeight) / kCardHeight;
  for (const Held& held : kHand) {
    const Placement place = Place(held.angle);
    fan.Fill(Outline(place, kShadowSoftness, kShadowDropX, kShadowDropY),
             [&place](float x, float y) {
               const PathPoint p = place.ToCard(x - kShadowDropX, y - kShadowDropY);
               const float d = RoundedRectDistance(p.x, p.y);
               // Full strength from 7 units inside the edge, half on it, none from 7 units
               // outside, which the outline's margin of 14 covers. The smoothstep below eases both
               // ends.
               const float t = std::clamp(0.5f - d / kShadowSoftness, 0.0f, 1.0f);
               return Rgba{0, 0.03f, 0.02f, kShadowAlpha * t * t * (3 - 2 * t)};
             });
    const Sampler card(DrawCardFace(held.suit, held.rank, glyphs, cardWidth, cardHeight));
    // This outline has square corners; the rounded ones come from the alpha of the sampled
    // picture.
    fan.Fill(Outline(place, 0, 0, 0), [&](float x, float y) {
      const PathPoint p = place.ToCard(x, y);
      return card.At(p.x * perUnitX, p.y * perUnitY);
    });
  }
  return fan;
}

}  // namespace art
