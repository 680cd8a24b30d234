/*
 * Works out score changes from its arguments alone; applying them to a board or total is left to
 * the caller.
 */
#include "klondike/Points.h"

namespace klondike {

namespace {

constexpr int kFreeRecyclings = 3;
constexpr int kRecyclingCost = 20;

}  // namespace

MovePoints PointsFor(PileKind from, PileKind to, CardValue value) {
  const int rank = static_cast<int>(value);
  if (to == PileKind::foundation) {
    if (from == PileKind::waste)
      return {150 - 10 * rank, 0};
    if (from == PileKind::tableau)
      return {140 - 10 * rank, 0};
  } else if (to == PileKind::tableau) {
    if (from == PileKind::waste)
      return {WASTE2TABLEAU_POINTS, 0};
    // Undoes the column's gain: rank 5 earned 90 going up and loses 90 here.
    if (from == PileKind::foundation)
      return {-(140 - 10 * rank), -VEGAS_SCORE_PER_CARD};
  }
  return {};
}

int RecyclingPenalty(int stocklimitrate, int shownTotal) {
  // On the fourth recycling, 21 shown drops to 1, while 20 stays untouched.
  return stocklimitrate > kFreeRecyclings && shownTotal > kRecyclingCost ? -kRecyclingCost : 0;
}

}  // namespace klondike
