#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "klondike/Card.h"
#include "klondike/FixedVector.h"

namespace klondike {

inline constexpr int NUMBER_OF_TABLEAUS = 7;
inline constexpr int NUMBER_OF_FOUNDATIONS = 4;

enum class ScoreType : std::uint8_t { none = 0, normal = 1, vegas = 2 };

struct PlacedCard {
  Card card;
  bool faceUp = false;

  friend constexpr bool operator==(const PlacedCard&, const PlacedCard&) = default;
};

// A pile's cards in child order, child 0 at the bottom. Any pile may hold the whole deck: before
// the deal the stock does.
using Pile = FixedVector<PlacedCard, CARDS_IN_DECK>;

enum class PileKind : std::uint8_t { stock, waste, foundation, tableau };

// A pile of the board; `index` numbers the columns and the foundations in the board's order (their
// node names sorted), and is 0 for the stock and the waste.
struct PileRef {
  PileKind kind = PileKind::stock;
  std::uint8_t index = 0;

  friend constexpr bool operator==(const PileRef&, const PileRef&) = default;
};

inline constexpr PileRef kStockPile{PileKind::stock, 0};
inline constexpr PileRef kWastePile{PileKind::waste, 0};
constexpr PileRef TableauPile(int column) {
  return {PileKind::tableau, static_cast<std::uint8_t>(column)};
}
constexpr PileRef FoundationPile(int foundation) {
  return {PileKind::foundation, static_cast<std::uint8_t>(foundation)};
}

// The board as a value: what the game's piles hold at rest and what its rules read besides.
struct Board {
  std::array<Pile, NUMBER_OF_TABLEAUS> tableaus;
  std::array<Pile, NUMBER_OF_FOUNDATIONS> foundations;
  Pile stock;  // child 0 is the next card drawn
  Pile waste;  // drawing order: the last drawn on top
  // By card number: the face-up card that the card covered in the column it last left, which
  // the hint does not suggest putting it straight back on. Every move of the card clears it, and
  // only leaving a face-up card on top of a column sets it again; drawing and recycling leave it
  // as it was.
  std::array<std::optional<Card>, CARDS_IN_DECK> lastCardAbove;
  // Passes through the stock left: 3 when drawing three, 1 otherwise, less one at every tap on
  // an empty stock. Only Vegas scoring refuses a pass, once none are left.
  int stockLimit = 3;
  // Taps on an empty stock that were not refused. The stock keeps counting across the games of
  // one scene; from the fourth on a recycling costs points.
  int stocklimitrate = 0;
  int drawCount = 3;
  ScoreType scoreType = ScoreType::normal;

  Pile& operator[](PileRef pile);
  const Pile& operator[](PileRef pile) const;

  friend bool operator==(const Board&, const Board&) = default;
};

inline std::optional<Card> TopCard(const Pile& pile) {
  if (pile.empty())
    return std::nullopt;
  return pile.back().card;
}

}  // namespace klondike
