/*
 * Computes both steps in closed form from the card counts, without measuring or moving any card.
 */
#include "board/ColumnSpacing.h"

#include <algorithm>

ColumnSpacing::Steps ColumnSpacing::For(int faceDownCards, int faceUpCards) const {
  if (room <= 0)
    return {faceDown, faceUp};
  // With no face-up card the last face-down one ends the column: 3 down, 0 up give 2 steps.
  const auto shortSteps =
      static_cast<float>(faceUpCards > 0 ? faceDownCards : std::max(faceDownCards - 1, 0));
  const auto longSteps = static_cast<float>(std::max(faceUpCards - 1, 0));
  const float free = std::max(room - cardHeight, 0.0f);
  if (shortSteps * faceDown + longSteps * readable <= free) {
    const float faceUpFit = longSteps > 0 ? (free - shortSteps * faceDown) / longSteps : faceUp;
    return {faceDown, std::min(faceUp, faceUpFit)};
  }
  // The divisor exceeds `free`, itself at least 0, so it is never zero and k stays below 1.
  const float k = free / (shortSteps * faceDown + longSteps * readable);
  return {faceDown * k, readable * k};
}
