/*
 * Backs the enum names and the member lists that ToEnum walks. Suit and rank names come from
 * klondike::Name, LerpType names from a local table. Members returns views of constant arrays that
 * stay valid for the whole run.
 */
#include "animation/Enums.h"

#include <array>
#include <cstddef>

namespace {

using CardColor = Enums::CardColor;
using CardValue = Enums::CardValue;
using LerpType = Enums::LerpType;

// The array size is deduced, so a member left out still compiles, and ToEnum then answers its name
// with the default value.
constexpr std::array kColors = {CardColor::clubs, CardColor::diamonds, CardColor::hearts,
                                CardColor::spades};

constexpr std::array kValues = {CardValue::Ace,  CardValue::Two, CardValue::Three, CardValue::Four,
                                CardValue::Five, CardValue::Six, CardValue::Seven, CardValue::Eight,
                                CardValue::Nine, CardValue::Ten, CardValue::Jack,  CardValue::Queen,
                                CardValue::King};

constexpr std::array kLerpTypes = {LerpType::hermite, LerpType::sinerp, LerpType::coserp,
                                   LerpType::berp,    LerpType::clerp,  LerpType::lerp};
// The order must follow the LerpType values 0 to 5, since NameAt uses the value as the index.
constexpr std::array<std::string_view, 6> kLerpTypeNames = {"hermite", "sinerp", "coserp",
                                                            "berp",    "clerp",  "lerp"};

// Enumerator values are contiguous from `first`, so a name is found by offset.
template <std::size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int value, int first) {
  const int index = value - first;
  // For LerpType, 3 gives "berp", while 6 or -1 gives an empty view instead of reading outside the
  // table.
  if (index < 0 || index >= static_cast<int>(N))
    return {};
  return names[static_cast<std::size_t>(index)];
}

}  // namespace

std::string_view Enums::Name(CardColor color) {
  return klondike::Name(color);
}

std::string_view Enums::Name(CardValue value) {
  return klondike::Name(value);
}

std::string_view Enums::Name(LerpType type) {
  return NameAt(kLerpTypeNames, static_cast<int>(type), 0);
}

template <>
std::span<const CardColor> Enums::Members<CardColor>() {
  return kColors;
}

template <>
std::span<const CardValue> Enums::Members<CardValue>() {
  return kValues;
}

template <>
std::span<const LerpType> Enums::Members<LerpType>() {
  return kLerpTypes;
}
