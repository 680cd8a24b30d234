#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace klondike {

// The suits and ranks with the game's names and numbers; the names are also text (a card's node
// and resource names are built from them).
enum class CardColor : std::uint8_t { clubs = 0, diamonds = 1, hearts = 2, spades = 3 };

enum class CardValue : std::uint8_t {
  Ace = 1,
  Two = 2,
  Three = 3,
  Four = 4,
  Five = 5,
  Six = 6,
  Seven = 7,
  Eight = 8,
  Nine = 9,
  Ten = 10,
  Jack = 11,
  Queen = 12,
  King = 13,
};

inline constexpr int CARDS_IN_DECK = 52;
inline constexpr int CARDS_IN_COLOR = 13;
inline constexpr int CARDS_COLORS = 4;

// One of the 52 cards.
struct Card {
  CardColor cardColor = CardColor::clubs;
  CardValue cardValue = CardValue::Ace;

  // The card's number as the board creates it: suit × 13 + rank − 1, clubs_Ace 0, spades_King 51.
  static constexpr Card FromID(int cardID) {
    return {static_cast<CardColor>(cardID / CARDS_IN_COLOR),
            static_cast<CardValue>(cardID % CARDS_IN_COLOR + 1)};
  }
  constexpr int cardID() const { return static_cast<int>(cardColor) * CARDS_IN_COLOR + Rank() - 1; }
  constexpr int Rank() const { return static_cast<int>(cardValue); }
  constexpr bool isRed() const {
    return cardColor == CardColor::diamonds || cardColor == CardColor::hearts;
  }

  friend constexpr bool operator==(const Card&, const Card&) = default;
};

// The enumerator's name as written above; "" for a value outside the enumeration.
std::string_view Name(CardColor color);
std::string_view Name(CardValue value);
// The card's node name: suit, "_", rank, as in hearts_Queen.
std::string Name(Card card);

}  // namespace klondike
