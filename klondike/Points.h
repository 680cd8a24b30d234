#pragma once

#include "klondike/Board.h"
#include "klondike/Card.h"

namespace klondike {

// What turning up the face-down card that a move leaves on top of a column earns.
inline constexpr int TURN_OVER_CARD_POINTS = 10;
inline constexpr int WASTE2TABLEAU_POINTS = 20;
inline constexpr int VEGAS_SCORE_PER_CARD = 5;

struct MovePoints {
  int score = 0;
  // Taken off the Vegas score whatever the scoring type.
  int vegasScore = 0;

  friend constexpr bool operator==(const MovePoints&, const MovePoints&) = default;
};

// The points of a card or run accepted by a pile of kind `to`, decided by the kind of pile it
// left and by the rank of the card dropped (the first of a run). Onto a foundation: from the waste
// 150 − 10 × rank, from a column 140 − 10 × rank. Onto a column: from the waste 20, from a
// foundation −(140 − 10 × rank) and −5 on the Vegas score. Every other pair scores nothing.
MovePoints PointsFor(PileKind from, PileKind to, CardValue value);

// The cost of the recycling that makes `stocklimitrate` what it is, for a waste that held cards:
// the first three are free, every later one costs 20 while the total shown on screen is above 20.
int RecyclingPenalty(int stocklimitrate, int shownTotal);

}  // namespace klondike
