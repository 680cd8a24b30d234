#pragma once

#include <span>
#include <string_view>

// The enumerations every game subsystem names. Their enumerator names are text as well: a card's
// resource paths and its node name are built from them ("Cards/hearts/hearts_Queen").
class Enums {
 public:
  enum class CardColor { clubs = 0, diamonds = 1, hearts = 2, spades = 3 };

  enum class CardValue {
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

  enum class LerpType { hermite = 0, sinerp = 1, coserp = 2, berp = 3, clerp = 4, lerp = 5 };

  // The enumerator's name as written above; "" for a value outside the enumeration.
  static std::string_view Name(CardColor color);
  static std::string_view Name(CardValue value);
  static std::string_view Name(LerpType type);

  // Every member, in declaration order (defined for the three enumerations above).
  template <class E>
  static std::span<const E> Members();
};

template <>
std::span<const Enums::CardColor> Enums::Members<Enums::CardColor>();
template <>
std::span<const Enums::CardValue> Enums::Members<Enums::CardValue>();
template <>
std::span<const Enums::LerpType> Enums::Members<Enums::LerpType>();
