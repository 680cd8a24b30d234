#pragma once

#include "klondike/Board.h"
#include "klondike/Moves.h"

namespace klondike {

// Plays a move a player can make (the waste's top card, a face-up column card with the cards on
// it, a foundation's top card, onto another pile): the cards go over, and a face-down card left
// on top of the column turns face up. True when that happened, which earns
// TURN_OVER_CARD_POINTS. The moved card remembers the face-up card it leaves on top of a column
// as its `lastCardAbove`, and nothing otherwise; the cards lying on it keep theirs. A card dropped
// back onto its own pile changes nothing.
bool Apply(Board& board, const Move& move);

enum class StockTap {
  drew,         // drawCount cards, or what was left, from the stock face up onto the waste
  recycled,     // the stock was empty: the waste went back into it face down, in drawing order
  refused,      // Vegas scoring and no pass left: nothing happens
  nothingLeft,  // stock and waste empty: nothing moves, but the tap counts in stocklimitrate
};

// A tap on the stock.
StockTap TapStock(Board& board);

}  // namespace klondike
