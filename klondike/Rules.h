#pragma once

#include <optional>

#include "klondike/Card.h"

// The pile rules, asked in the inner loops of the move searches: defined here, to be inlined.
namespace klondike {

// Whether a column takes the card (and whatever lies on it): a King on an empty column, else a
// card of the other colour one rank below the column's top card. `top` is none for an empty
// column. The top card's face is not looked at: at rest a column never ends face down.
constexpr bool TableauAccepts(std::optional<Card> top, Card card) {
  if (!top)
    return card.cardValue == CardValue::King;
  return top->isRed() != card.isRed() && top->Rank() == card.Rank() + 1;
}

// Whether a foundation takes the card: an Ace on an empty foundation, else the card of the top
// card's suit one rank above it; never a card that has others lying on it.
constexpr bool FoundationAccepts(std::optional<Card> top, Card card, bool carriesCards) {
  if (carriesCards)
    return false;
  if (!top)
    return card.cardValue == CardValue::Ace;
  return top->cardColor == card.cardColor && card.Rank() == top->Rank() + 1;
}

}  // namespace klondike
