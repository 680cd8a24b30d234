/*
 * Draws each suit as closed outlines in a box reaching from y = -1 to y = 1, with y pointing down.
 * SuitShape picks the builder, and the two black suits finish with the same stem.
 */
#include "art/SuitShape.h"

namespace art {
namespace {

// The flared foot shared by the black suits, narrow where it meets the body.
void AddStem(VectorPath& path) {
  path.MoveTo(-0.07f, 0.3f);
  path.QuadTo(-0.06f, 0.86f, -0.36f, 1.0f);
  path.LineTo(0.36f, 1.0f);
  path.QuadTo(0.06f, 0.86f, 0.07f, 0.3f);
  path.Close();
}

// Runs from the cleft down the right side to the point and back up the left, so a change on one
// side must be mirrored on the other. The upper control points pass y = -1, but the curve itself
// peaks at about -0.91.
VectorPath Heart() {
  VectorPath path;
  path.MoveTo(0, -0.6f);
  path.CubicTo(0.18f, -1.02f, 0.98f, -1.06f, 0.98f, -0.4f);
  path.CubicTo(0.98f, 0.08f, 0.38f, 0.46f, 0, 1.0f);
  path.CubicTo(-0.38f, 0.46f, -0.98f, 0.08f, -0.98f, -0.4f);
  path.CubicTo(-0.98f, -1.06f, -0.18f, -1.02f, 0, -0.6f);
  path.Close();
  return path;
}

VectorPath Diamond() {
  VectorPath path;
  path.MoveTo(0, -1.0f);
  // The control point lies inside the straight edge between the corners, so the sides curve
  // inward.
  path.QuadTo(0.32f, -0.42f, 0.8f, 0);
  path.QuadTo(0.32f, 0.42f, 0, 1.0f);
  path.QuadTo(-0.32f, 0.42f, -0.8f, 0);
  path.QuadTo(-0.32f, -0.42f, 0, -1.0f);
  path.Close();
  return path;
}

VectorPath Spade() {
  VectorPath path;
  path.MoveTo(0, -1.0f);
  path.CubicTo(0.38f, -0.5f, 0.98f, -0.2f, 0.98f, 0.28f);
  path.CubicTo(0.98f, 0.82f, 0.24f, 0.86f, 0, 0.46f);
  path.CubicTo(-0.24f, 0.86f, -0.98f, 0.82f, -0.98f, 0.28f);
  path.CubicTo(-0.98f, -0.2f, -0.38f, -0.5f, 0, -1.0f);
  path.Close();
  AddStem(path);
  return path;
}

VectorPath Club() {
  VectorPath path;
  // The top circle reaches y = -0.53 - 0.45 = -0.98.
  constexpr float kLobe = 0.45f;
  path.AddCircle(0, -0.53f, kLobe);
  path.AddCircle(-0.5f, 0.2f, kLobe);
  path.AddCircle(0.5f, 0.2f, kLobe);
  // Fills the pinch between the three lobes so the symbol reads as one shape.
  path.AddPolygon({{0, -0.4f}, {0.3f, 0.2f}, {0, 0.42f}, {-0.3f, 0.2f}});
  AddStem(path);
  return path;
}

}  // namespace

VectorPath SuitShape(Suit suit) {
  switch (suit) {
    case Suit::Clubs:
      return Club();
    case Suit::Diamonds:
      return Diamond();
    case Suit::Hearts:
      return Heart();
    case Suit::Spades:
      return Spade();
  }
  // Reached only by a value outside the four suits, which gets an empty path.
  return {};
}

}  // namespace art
