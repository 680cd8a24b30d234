#pragma once

#include <array>

#include "klondike/Board.h"
#include "klondike/Card.h"

namespace klondike {

// Pool indices 0..27 are dealt to the columns, the rest stay in the stock.
inline constexpr int STOCK_START_INDEX = 28;
// The pool indices the deal turns face up, the last card of each column: c(c + 3)/2.
inline constexpr std::array<int, NUMBER_OF_TABLEAUS> availableCardsIndexes{0, 2, 5, 9, 14, 20, 27};

using Pool = std::array<Card, CARDS_IN_DECK>;

// The tournament platform's match-seeded random range: every player of a match draws the same.
class RandomSource {
 public:
  // An integer from `min` up to `max` − 1.
  virtual int RandomRange(int min, int max) = 0;

 protected:
  ~RandomSource() = default;
};

// The pool as the board creates its cards: index i is the card of rank i mod 13 + 1 and suit
// (i / 13) mod 4, so clubs Ace..King first and spades last.
Pool CreationOrder();

// Shuffles the pool as it stands (a new game shuffles the order the last one was dealt from)
// until `CheckIfGameIsPossibleToPlay` holds. Every player of a match must get the same deal, so
// each pass swaps entry idx, from 51 down to 1, with RandomRange(0, idx): never with itself,
// unlike the textbook shuffle.
void ShuffleCards(Pool& pool, RandomSource& random);

// An Ace among the seven cards the deal turns face up or in the stock.
bool CheckIfGameIsPossibleToPlay(const Pool& pool);

// The board the deal leaves: column c gets the c + 1 pool cards from c(c + 1)/2 on, only the last
// face up; pool index 28 on stay in the stock face down, index 28 at child 0. The count of
// recyclings starts at 0; a new game in the same scene carries the stock's count over.
Board DealCards(const Pool& pool, int drawCount, ScoreType scoreType);

}  // namespace klondike
