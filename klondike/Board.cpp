/*
 * Resolves a pile reference to the pile itself; the index is not range-checked.
 */
#include "klondike/Board.h"

namespace klondike {

Pile& Board::operator[](PileRef pile) {
  switch (pile.kind) {
    case PileKind::stock:
      return stock;
    case PileKind::waste:
      return waste;
    case PileKind::foundation:
      return foundations[pile.index];
    case PileKind::tableau:
      break;
  }
  return tableaus[pile.index];
}

const Pile& Board::operator[](PileRef pile) const {
  // The other overload only selects a member, so nothing const is written.
  return const_cast<Board&>(*this)[pile];
}

}  // namespace klondike
