/*
 * Creates the pool, shuffles it in place and deals it into a board value. The order of the pool
 * alone decides where each card lands, so the check on a shuffle can work from pool indices before
 * anything is dealt.
 */
#include "klondike/Deal.h"

#include <algorithm>
#include <utility>

namespace klondike {

Pool CreationOrder() {
  Pool pool;
  for (int i = 0; i < CARDS_IN_DECK; ++i) {
    pool[static_cast<std::size_t>(i)] = {
        static_cast<CardColor>((i / CARDS_IN_COLOR) % CARDS_COLORS),
        static_cast<CardValue>(i % CARDS_IN_COLOR + 1)};
  }
  return pool;
}

void ShuffleCards(Pool& pool, RandomSource& random) {
  // A rejected order is shuffled further, not reset, and each pass takes another 51 numbers from
  // the source.
  do {
    for (int idx = CARDS_IN_DECK - 1; idx >= 1; --idx) {
      const int j = random.RandomRange(0, idx);
      std::swap(pool[static_cast<std::size_t>(idx)], pool[static_cast<std::size_t>(j)]);
    }
  } while (!CheckIfGameIsPossibleToPlay(pool));
}

bool CheckIfGameIsPossibleToPlay(const Pool& pool) {
  const auto isAce = [&pool](int i) {
    return pool[static_cast<std::size_t>(i)].cardValue == CardValue::Ace;
  };
  // Fails only when all four Aces lie among the 21 face-down column cards.
  return std::any_of(availableCardsIndexes.begin(), availableCardsIndexes.end(), isAce) ||
         std::any_of(pool.begin() + STOCK_START_INDEX, pool.end(),
                     [](Card card) { return card.cardValue == CardValue::Ace; });
}

Board DealCards(const Pool& pool, int drawCount, ScoreType scoreType) {
  Board board;
  std::size_t index = 0;
  for (int c = 0; c < NUMBER_OF_TABLEAUS; ++c) {
    // Column 2, for example, takes pool cards 3, 4 and 5, and only 5 is face up.
    for (int r = 0; r <= c; ++r)
      board.tableaus[static_cast<std::size_t>(c)].push_back({pool[index++], r == c});
  }
  for (; index < pool.size(); ++index)
    board.stock.push_back({pool[index], false});
  board.stockLimit = drawCount == 3 ? 3 : 1;
  board.drawCount = drawCount;
  board.scoreType = scoreType;
  return board;
}

}  // namespace klondike
