/*
 * Paints one card face in layers: the bordered paper, the two corner indexes, then either pips or
 * the court panel. Suit shapes are placed in design units and scaled by the canvas, while the rank
 * text is fitted and stamped in device pixels, so the text code multiplies by the canvas scale
 * itself. The glyphs must have been rendered beforehand, and the same set serves any size.
 */
#include "art/CardFace.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/CardOutline.h"
#include "art/CourtPanel.h"

namespace art {
namespace {

constexpr float kWidth = kCardArtWidth;
constexpr float kHeight = kCardArtHeight;

// Corner index: sized to fill the strip of a card left showing under the next one in a column.
constexpr float kIndexCentreX = 40;
constexpr float kIndexTop = 16;
constexpr float kIndexCap = 60;
constexpr float kIndexMaxWidth = 62;
constexpr float kIndexSuitY = 113;
constexpr float kIndexSuitScale = 23;

// Pip grid: outer columns and the first and last rows of centres, clear of both indexes.
constexpr float kPipLeft = 100;
constexpr float kPipRight = 180;
// The first and last rows add up to the card height, 54 + 338 = 392, so the grid stays centred and
// the turned lower pips mirror the upper ones. Move both together.
constexpr float kPipTop = 54;
constexpr float kPipBottom = 338;
constexpr float kPipScale = 23;
constexpr float kAceScale = 64;

struct Pip {
  float column;  // -1 left, 0 middle, 1 right
  float row;     // 0 top .. 1 bottom
};

// Positions are fractions of the pip grid. Ranks without a layout here, the Ace and the court
// cards, give an empty list.
std::vector<Pip> PipLayout(int rank) {
  const float third = 1.0f / 3;
  std::vector<Pip> pips;
  auto both = [&pips](float row) {
    pips.push_back({-1, row});
    pips.push_back({1, row});
  };
  switch (rank) {
    case 2:
      return {{0, 0}, {0, 1}};
    case 3:
      return {{0, 0}, {0, 0.5f}, {0, 1}};
    case 4:
    case 5:
      both(0);
      both(1);
      if (rank == 5) {
        pips.push_back({0, 0.5f});
      }
      return pips;
    case 6:
    case 7:
    case 8:
      both(0);
      both(0.5f);
      both(1);
      // Seven is the six plus one pip halfway between the upper rows; eight adds its twin below,
      // so it passes both tests.
      if (rank >= 7) {
        pips.push_back({0, 0.25f});
      }
      if (rank == 8) {
        pips.push_back({0, 0.75f});
      }
      return pips;
    case 9:
    case 10:
      both(0);
      both(third);
      both(2 * third);
      both(1);
      if (rank == 9) {
        pips.push_back({0, 0.5f});
      } else {
        // Halfway between the outer two rows at either end: 1/6 and 5/6 of the grid, or y of about
        // 101 and 291.
        pips.push_back({0, third / 2});
        pips.push_back({0, 1 - third / 2});
      }
      return pips;
    default:
      return pips;
  }
}

PixelCanvas Paper(int width, int height) {
  PixelCanvas canvas = CardCanvas(width, height);
  // The outline is filled whole, and the paper laid 2.5 units inside it leaves the rest showing as
  // a border.
  canvas.Fill(CardOutline(0), Rgba::FromArgb(0xFFA8A398));
  // A faint warm falloff towards the edges keeps the white from looking flat.
  const Rgba centre = Rgba::FromArgb(0xFFFFFEFA);
  const Rgba edge = Rgba::FromArgb(0xFFF6F1E6);
  canvas.Fill(CardOutline(2.5f), [=](float x, float y) {
    const float dx = (x - kWidth / 2) / (kWidth / 2);
    const float dy = (y - kHeight / 2) / (kHeight / 2);
    // The blend is 0 at the centre, 0.5 at the middle of a side and would reach 1 at a square
    // corner.
    return Mix(centre, edge, std::min(1.0f, 0.5f * (dx * dx + dy * dy)));
  });
  return canvas;
}

void DrawIndex(PixelCanvas& canvas, Suit suit, const TextInk& glyph, Rgba ink) {
  const float sx = canvas.ScaleX();
  const float sy = canvas.ScaleY();
  const InkBox box = Fit(glyph, kIndexCap * sy, kIndexMaxWidth * sx, sx / sy);
  const float x = kIndexCentreX * sx - box.width / 2;
  // Moves the box up by aboveCap, so the point that far below its top lands on kIndexTop.
  const float y = kIndexTop * sy - box.aboveCap;
  canvas.Stamp(glyph.mask, x, y, box.width, box.height, ink);
  // A half turn about the card's centre: a box 30 pixels wide at x = 25 on a 280 pixel canvas goes
  // to 280 - 25 - 30 = 225, again 25 from its edge.
  canvas.Stamp(glyph.mask, static_cast<float>(canvas.Width()) - x - box.width,
               static_cast<float>(canvas.Height()) - y - box.height, box.width, box.height, ink,
               true);
  const VectorPath shape = SuitShape(suit);
  canvas.Fill(shape.Transformed(kIndexSuitScale, kIndexCentreX, kIndexSuitY), ink);
  canvas.Fill(
      shape.Transformed(kIndexSuitScale, kWidth - kIndexCentreX, kHeight - kIndexSuitY, true), ink);
}

void DrawPips(PixelCanvas& canvas, Suit suit, int rank, Rgba ink) {
  const VectorPath shape = SuitShape(suit);
  // The Ace must be handled before the loop, which would draw nothing for it.
  if (rank == 1) {
    // Spades traditionally carry the largest Ace.
    const float scale = suit == Suit::Spades ? kAceScale * 1.12f : kAceScale;
    canvas.Fill(shape.Transformed(scale, kWidth / 2, kHeight / 2), ink);
    return;
  }
  const float midX = (kPipLeft + kPipRight) / 2;
  for (const Pip& pip : PipLayout(rank)) {
    const float x = midX + pip.column * (kPipRight - midX);
    const float y = kPipTop + pip.row * (kPipBottom - kPipTop);
    // Pips below the middle face the other way, as on a printed deck.
    canvas.Fill(shape.Transformed(kPipScale, x, y, pip.row > 0.5f), ink);
  }
}

}  // namespace

FaceGlyphs RenderFaceGlyphs(const TextRasterizer& bold) {
  static const char* const kRanks[13] = {"A", "2", "3",  "4", "5", "6", "7",
                                         "8", "9", "10", "J", "Q", "K"};
  FaceGlyphs glyphs;
  for (int i = 0; i < 13; ++i) {
    // Index 10 is the Jack; the text "10" sits at index 9.
    glyphs[i] = bold.Render(kRanks[i], i == 10);
  }
  return glyphs;
}

Rgba SuitInk(Suit suit) {
  const bool red = suit == Suit::Hearts || suit == Suit::Diamonds;
  return Rgba::FromArgb(red ? 0xFFCC1D2D : 0xFF1D1E26);
}

// The rank is not checked: it indexes the glyphs as rank - 1, so it must lie in 1 to 13.
PixelCanvas DrawCardFace(Suit suit, int rank, const FaceGlyphs& glyphs, int width, int height) {
  PixelCanvas canvas = Paper(width, height);
  const Rgba ink = SuitInk(suit);
  DrawIndex(canvas, suit, glyphs[rank - 1], ink);
  if (rank > 10) {
    DrawCourtPanel(canvas, suit, rank, ink, glyphs[rank - 1]);
  } else {
    DrawPips(canvas, suit, rank, ink);
  }
  return canvas;
}

}  // namespace art
