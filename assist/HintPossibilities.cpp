/*
 * Takes the moves from the rules core's search, which the flag widens from hint to everything.
 */
#include "assist/HintPossibilities.h"

#include "board/BoardManager.h"
#include "board/BoardValue.h"

HintPossibilities::HintPossibilities(bool searchAllStockAndWaste) {
  if (const BoardManager* board = BoardManager::instance()) {
    moves = LegalMoves(
        *board, searchAllStockAndWaste ? klondike::Search::everything : klondike::Search::hint);
  }
}
