/*
 * Changes the board in place for a player's two actions, a card move and a tap on the stock, and
 * reports the outcome for the caller to act on.
 */
#include "klondike/Play.h"

#include <algorithm>

namespace klondike {

bool Apply(Board& board, const Move& move) {
  // Dropped back where it lay: the card returns to its place and nothing else changes.
  if (move.from == move.to)
    return false;
  Pile& from = board[move.from];
  Pile& to = board[move.to];
  for (std::size_t i = move.index; i < from.size(); ++i)
    to.push_back(from[i]);
  // Cut only after the copy, which runs from the bottom up so the run keeps its order.
  from.resize(move.index);

  std::optional<Card>& justLeft = board.lastCardAbove[static_cast<std::size_t>(move.card.cardID())];
  justLeft.reset();
  if (move.from.kind != PileKind::tableau || from.empty())
    return false;
  PlacedCard& uncovered = from.back();
  if (!uncovered.faceUp) {
    uncovered.faceUp = true;
    return true;
  }
  justLeft = uncovered.card;
  return false;
}

StockTap TapStock(Board& board) {
  if (!board.stock.empty()) {
    const std::size_t n = std::min(static_cast<std::size_t>(board.drawCount), board.stock.size());
    for (std::size_t i = 0; i < n; ++i)
      board.waste.push_back({board.stock[i].card, true});
    board.stock.erase_front(n);
    return StockTap::drew;
  }
  board.stockLimit -= 1;
  // The limit drops before the test, so in Vegas a limit of 3 gives two recyclings (2, then 1) and
  // the third tap is refused.
  if (board.scoreType == ScoreType::vegas && board.stockLimit <= 0) {
    board.stockLimit = 0;
    return StockTap::refused;
  }
  board.stocklimitrate += 1;
  if (board.waste.empty())
    return StockTap::nothingLeft;
  // Bottom first, so the card drawn first is again first out.
  for (const PlacedCard& placed : board.waste)
    board.stock.push_back({placed.card, false});
  board.waste.clear();
  return StockTap::recycled;
}

}  // namespace klondike
