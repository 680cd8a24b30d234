#pragma once

#include "klondike/Moves.h"

// The moves of one hint search, read from the board once, when the object is made: the search
// then sees one position even if cards move while it runs.
class HintPossibilities {
 public:
  klondike::MoveList moves;

  HintPossibilities() = default;
  // Every waste and stock card is a candidate with the flag, only the top waste card without; no
  // moves when the scene has no board.
  explicit HintPossibilities(bool searchAllStockAndWaste);
};
