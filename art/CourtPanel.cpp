/*
 * Paints the centre of a court card in layers, from the background panel and its two frames to the
 * divider, the central suit and finally the two halves. Both halves come from the same drawing
 * code, the lower one turned by half a turn about the card's centre. Emblems are described in unit
 * coordinates around their own middle and placed by a small pen object, whereas the letters are
 * stamped in device pixels. Later fills cover earlier ones, so the order of the calls matters
 * throughout.
 */
#include "art/CourtPanel.h"

#include <cmath>
#include <numbers>

#include "art/CardArt.h"

namespace art {
namespace {

constexpr float kLeft = 80;
constexpr float kRight = kCardArtWidth - kLeft;
constexpr float kTop = 20;
constexpr float kBottom = kCardArtHeight - kTop;
constexpr float kCentreX = kCardArtWidth / 2.0f;
constexpr float kCentreY = kCardArtHeight / 2.0f;
constexpr float kEmblemY = 66;
constexpr float kEmblemScale = 36;
constexpr float kLetterTop = 100;
constexpr float kLetterCap = 64;

const Rgba kGold = Rgba::FromArgb(0xFFC99A2E);
const Rgba kPanel = Rgba::FromArgb(0xFFFBF4E2);

// The inner rectangle cuts the hole. Its radius shrinks by the ring's width to keep the corners
// concentric, so the width must stay below the radius: 12 and 3 leave 9.
VectorPath Ring(float x0, float y0, float x1, float y1, float radius, float width) {
  VectorPath path;
  path.AddRoundedRect(x0, y0, x1, y1, radius);
  path.AddRoundedRect(x0 + width, y0 + width, x1 - width, y1 - width, radius - width, true);
  return path;
}

// Draws an emblem given in unit coordinates at the top half or, turned, at the bottom half.
class EmblemPen {
 public:
  // Holds the canvas by reference, so the pen must not outlive it.
  EmblemPen(PixelCanvas& canvas, bool halfTurn) : canvas_(canvas), halfTurn_(halfTurn) {}

  void Fill(const VectorPath& unit, Rgba color) const {
    // The emblem's middle is at y = 66, or at 392 - 66 = 326 when turned.
    const float y = halfTurn_ ? kCardArtHeight - kEmblemY : kEmblemY;
    canvas_.Fill(unit.Transformed(kEmblemScale, kCentreX, y, halfTurn_), color);
  }

 private:
  PixelCanvas& canvas_;
  bool halfTurn_;
};

void Crown(const EmblemPen& pen, Rgba ink) {
  VectorPath body;
  body.AddPolygon({{-0.86f, 0.28f},
                   {-1.0f, -0.48f},
                   {-0.5f, -0.06f},
                   {0, -0.72f},
                   {0.5f, -0.06f},
                   {1.0f, -0.48f},
                   {0.86f, 0.28f}});
  // The band begins at 0.22, above the foot of the points at 0.28, so the overlap leaves no gap.
  // Its middle, 0.39, is where the jewels sit.
  body.AddRoundedRect(-0.9f, 0.22f, 0.9f, 0.56f, 0.08f);
  body.AddCircle(-1.0f, -0.56f, 0.13f);
  body.AddCircle(0, -0.82f, 0.14f);
  body.AddCircle(1.0f, -0.56f, 0.13f);
  pen.Fill(body, ink);
  VectorPath jewels;
  for (float x : {-0.52f, 0.0f, 0.52f}) {
    jewels.AddCircle(x, 0.39f, 0.1f);
  }
  pen.Fill(jewels, kGold);
}

// The Queen's rose: five petals round a golden heart, on a pair of leaves.
void Rose(const EmblemPen& pen, Rgba ink) {
  VectorPath leaves;
  // Mirroring makes the two leaves wind in opposite directions, but they meet only at (0, 0.42),
  // so neither cuts into the other.
  for (float side : {-1.0f, 1.0f}) {
    leaves.MoveTo(0, 0.42f);
    leaves.QuadTo(side * 0.42f, 0.05f, side * 0.92f, 0.3f);
    leaves.QuadTo(side * 0.5f, 0.68f, 0, 0.42f);
    leaves.Close();
  }
  // Painted before the petals, which then cover the leaves' inner ends.
  pen.Fill(leaves, Mix(ink, kGold, 0.45f));
  VectorPath petals;
  for (int i = 0; i < 5; ++i) {
    // Starts straight up, as y points down, and steps by 72 degrees. Neighbouring centres are
    // about 0.43 apart, less than two radii of 0.32, so the petals overlap.
    const float a = -std::numbers::pi_v<float> / 2 + 2 * std::numbers::pi_v<float> * i / 5;
    petals.AddCircle(0.37f * std::cos(a), -0.18f + 0.37f * std::sin(a), 0.32f);
  }
  pen.Fill(petals, ink);
  VectorPath heart;
  heart.AddCircle(0, -0.18f, 0.21f);
  pen.Fill(heart, kGold);
  VectorPath seed;
  seed.AddCircle(0, -0.18f, 0.08f);
  pen.Fill(seed, ink);
}

VectorPath ShieldOutline(float s) {
  VectorPath path;
  path.MoveTo(-0.62f * s, -0.72f * s);
  path.LineTo(0.62f * s, -0.72f * s);
  path.LineTo(0.62f * s, -0.08f * s);
  path.CubicTo(0.62f * s, 0.36f * s, 0.26f * s, 0.56f * s, 0, 0.72f * s);
  path.CubicTo(-0.26f * s, 0.56f * s, -0.62f * s, 0.36f * s, -0.62f * s, -0.08f * s);
  path.Close();
  return path;
}

// Each smaller outline covers the middle of the one before, leaving an ink rim and a thin gold
// line: the half widths are 0.62, 0.496 and 0.434.
void Shield(const EmblemPen& pen, Suit suit, Rgba ink) {
  pen.Fill(ShieldOutline(1), ink);
  pen.Fill(ShieldOutline(0.8f), kGold);
  pen.Fill(ShieldOutline(0.7f), kPanel);
  // Scaled twice, by 0.3 here and by 36 in the pen, so the suit comes out at 10.8 design units.
  pen.Fill(SuitShape(suit).Transformed(0.3f, 0, -0.04f), ink);
}

void DrawHalf(PixelCanvas& canvas, Suit suit, int rank, Rgba ink, const TextInk& letter,
              bool halfTurn) {
  const EmblemPen pen(canvas, halfTurn);
  if (rank == 11) {
    Shield(pen, suit, ink);
  } else if (rank == 12) {
    Rose(pen, ink);
  } else {
    Crown(pen, ink);
  }
  const float sx = canvas.ScaleX();
  const float sy = canvas.ScaleY();
  // The width limit is the whole card, so the cap height is what normally sets the letter's size.
  const InkBox box = Fit(letter, kLetterCap * sy, kCardArtWidth * sx, sx / sy);
  float x = kCentreX * sx - box.width / 2;
  float y = kLetterTop * sy - box.aboveCap;
  if (halfTurn) {
    // Turns the box's position about the canvas centre; the stamp's last argument turns the letter
    // itself.
    x = static_cast<float>(canvas.Width()) - x - box.width;
    y = static_cast<float>(canvas.Height()) - y - box.height;
  }
  canvas.Stamp(letter.mask, x, y, box.width, box.height, ink, halfTurn);
}

}  // namespace

void DrawCourtPanel(PixelCanvas& canvas, Suit suit, int rank, Rgba ink, const TextInk& letter) {
  VectorPath panel;
  panel.AddRoundedRect(kLeft, kTop, kRight, kBottom, 12);
  canvas.Fill(panel, kPanel);
  canvas.Fill(Ring(kLeft, kTop, kRight, kBottom, 12, 3), ink);
  // Starts 3 units inside the ink frame, which ends at kLeft + 3, so a strip of panel shows
  // between the two.
  canvas.Fill(Ring(kLeft + 6, kTop + 6, kRight - 6, kBottom - 6, 7, 1.5f), kGold);

  VectorPath divider;
  divider.AddRoundedRect(kLeft + 14, kCentreY - 0.75f, kRight - 14, kCentreY + 0.75f, 0.75f);
  canvas.Fill(divider, kGold);
  VectorPath medallion;
  medallion.AddCircle(kCentreX, kCentreY, 13);
  // Covers the middle of the divider, leaving a clear disc for the suit. It begins at y = 183,
  // below the upper letter's capital height, which spans 100 to 164.
  canvas.Fill(medallion, kPanel);
  canvas.Fill(SuitShape(suit).Transformed(10, kCentreX, kCentreY), ink);

  DrawHalf(canvas, suit, rank, ink, letter, false);
  DrawHalf(canvas, suit, rank, ink, letter, true);
}

}  // namespace art
