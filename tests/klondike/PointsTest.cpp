#include <gtest/gtest.h>

#include "klondike/Points.h"

namespace klondike {
namespace {

struct PointsCase {
  PileKind from;
  PileKind to;
  CardValue value;
  MovePoints points;
};

constexpr PileKind kStock = PileKind::stock;
constexpr PileKind kWaste = PileKind::waste;
constexpr PileKind kFoundation = PileKind::foundation;
constexpr PileKind kTableau = PileKind::tableau;

TEST(KlondikePointsTest, TheMoveIsScoredByThePileItLeftThePileThatTookItAndItsRank) {
  const PointsCase cases[] = {
      // Onto a foundation: more for the low ranks, ten more from the waste than from a column.
      {kWaste, kFoundation, CardValue::Ace, {140, 0}},
      {kWaste, kFoundation, CardValue::Seven, {80, 0}},
      {kWaste, kFoundation, CardValue::King, {20, 0}},
      {kTableau, kFoundation, CardValue::Ace, {130, 0}},
      {kTableau, kFoundation, CardValue::Ten, {40, 0}},
      {kTableau, kFoundation, CardValue::King, {10, 0}},
      {kFoundation, kFoundation, CardValue::Two, {0, 0}},
      {kStock, kFoundation, CardValue::Ace, {0, 0}},
      // Onto a column: 20 off the waste whatever the rank; back from a foundation what it earned
      // going there from a column, and 5 off the Vegas score.
      {kWaste, kTableau, CardValue::Ace, {20, 0}},
      {kWaste, kTableau, CardValue::King, {20, 0}},
      {kFoundation, kTableau, CardValue::Ace, {-130, -5}},
      {kFoundation, kTableau, CardValue::Queen, {-20, -5}},
      {kFoundation, kTableau, CardValue::King, {-10, -5}},
      {kTableau, kTableau, CardValue::Five, {0, 0}},
      {kStock, kTableau, CardValue::King, {0, 0}},
      // The waste and the stock take no dropped card.
      {kTableau, kWaste, CardValue::Five, {0, 0}},
      {kWaste, kStock, CardValue::Five, {0, 0}},
  };
  for (const PointsCase& c : cases) {
    const MovePoints points = PointsFor(c.from, c.to, c.value);
    EXPECT_EQ(points.score, c.points.score)
        << static_cast<int>(c.from) << " to " << static_cast<int>(c.to) << ", rank "
        << static_cast<int>(c.value);
    EXPECT_EQ(points.vegasScore, c.points.vegasScore)
        << static_cast<int>(c.from) << " to " << static_cast<int>(c.to) << ", rank "
        << static_cast<int>(c.value);
  }
  EXPECT_EQ(TURN_OVER_CARD_POINTS, 10);
}

// Counted since the scene started; the total is the one shown, which trails the score.
TEST(KlondikePointsTest, RecyclingCostsTwentyFromTheFourthOnWhileTheShownTotalIsAboveTwenty) {
  const struct {
    int stocklimitrate;
    int shownTotal;
    int penalty;
  } cases[] = {
      {1, 500, 0},  {3, 500, 0}, {4, 500, -20}, {9, 500, -20},
      {4, 21, -20}, {4, 20, 0},  {4, 0, 0},     {4, -40, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecyclingPenalty(c.stocklimitrate, c.shownTotal), c.penalty)
        << "recycling " << c.stocklimitrate << " with " << c.shownTotal << " shown";
  }
}

}  // namespace
}  // namespace klondike
