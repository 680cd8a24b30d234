#pragma once

#include <cstdint>

#include "klondike/Board.h"
#include "klondike/Card.h"
#include "klondike/FixedVector.h"

namespace klondike {

// A card, and the cards lying on it, from one pile to another.
struct Move {
  Card card;
  PileRef from;
  std::uint8_t index = 0;  // the card's place in `from`, 0 at the bottom
  PileRef to;

  friend constexpr bool operator==(const Move&, const Move&) = default;
};

// Room for every move one board can offer: each card goes to a foundation once at most (an Ace
// to each of the four) and onto at most two columns (a King onto each of the seven).
inline constexpr std::size_t kMostMoves = 4 * 4 + 48 * 1 + 4 * 7 + 48 * 2;
using MoveList = FixedVector<Move, kMostMoves>;

enum class Search {
  hint,        // the top waste card only, as the hint button asks
  everything,  // every waste card and every stock card too, as the dead-end test asks
};

// The legal moves in the order the hint shows them: waste cards to foundations, waste cards onto
// columns, [stock cards to foundations, stock cards onto columns,] column tops to foundations,
// and every face-up column card onto columns. Candidates go in pile order (columns and
// foundations in the board's order, each pile from the bottom up), and for each candidate its
// destinations in the board's order, each legal one a move of its own: an Ace with four empty
// foundations is offered four times. Never offered: a move onto its own pile, a King that lies at
// the bottom of its pile (heading a column, or child 0 of the waste or the stock) onto an empty
// column, a card straight back onto `lastCardAbove`.
//
// The scene's search also passes over cards that carry others (a run being dragged, or held by a
// card that shakes after a refused tap). A board at rest has no such card, so there is no such
// rule here.
MoveList LegalMoves(const Board& board, Search search = Search::hint);

// The dead-end test: whether the search over everything finds any move. Answers at the first.
bool HasAnyMove(const Board& board);

}  // namespace klondike
