/*
 * Builds card names from two tables indexed by the enumerators' numbers, so the tables and the
 * enums must keep the same order.
 */
#include "klondike/Card.h"

#include <array>

namespace klondike {

namespace {

constexpr std::array<std::string_view, 4> kColorNames = {"clubs", "diamonds", "hearts", "spades"};
constexpr std::array<std::string_view, 13> kValueNames = {"Ace",  "Two",   "Three", "Four", "Five",
                                                          "Six",  "Seven", "Eight", "Nine", "Ten",
                                                          "Jack", "Queen", "King"};

}  // namespace

std::string_view Name(CardColor color) {
  const auto index = static_cast<std::size_t>(color);
  return index < kColorNames.size() ? kColorNames[index] : std::string_view();
}

std::string_view Name(CardValue value) {
  // Ranks start at 1, so King, 13, reads entry 12; a 0 wraps to a huge index and yields the empty
  // name.
  const auto index = static_cast<std::size_t>(value) - 1;
  return index < kValueNames.size() ? kValueNames[index] : std::string_view();
}

std::string Name(Card card) {
  std::string name(Name(card.cardColor));
  name += '_';
  name += Name(card.cardValue);
  return name;
}

}  // namespace klondike
