#pragma once

#include <span>
#include <string_view>

#include "klondike/Card.h"

// The enumerations every game subsystem names. Their enumerator names are text as well: a card's
// resource paths and its node name are built from them ("Cards/hearts/hearts_Queen"). The suits
// and ranks are the rules core's own.
class Enums {
 public:
  using CardColor = klondike::CardColor;
  using CardValue = klondike::CardValue;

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
