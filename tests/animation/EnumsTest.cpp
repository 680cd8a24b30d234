/*
 * Checks that enumerator names and numbers fit the strings and the arithmetic built on them, down
 * to values outside the enums.
 */
#include <gtest/gtest.h>

#include <string>

#include "animation/Enums.h"

namespace {

using CardColor = Enums::CardColor;
using CardValue = Enums::CardValue;
using LerpType = Enums::LerpType;

TEST(EnumsTest, EnumeratorNamesBuildCardNamesAndResourcePaths) {
  const std::string suit(Enums::Name(CardColor::hearts));
  const std::string rank(Enums::Name(CardValue::Queen));
  EXPECT_EQ(suit + "_" + rank, "hearts_Queen");
  EXPECT_EQ("Cards/" + std::string(Enums::Name(CardColor::spades)) + "/spades_" +
                std::string(Enums::Name(CardValue::Ten)),
            "Cards/spades/spades_Ten");

  // Every member in order, each numbered as the card identity arithmetic expects.
  const auto values = Enums::Members<CardValue>();
  ASSERT_EQ(values.size(), 13u);
  // Ranks count from 1, so index 0 is Ace = 1 and index 12 is King = 13.
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(static_cast<int>(values[i]), static_cast<int>(i) + 1);
  }
  EXPECT_EQ(Enums::Name(values.front()), "Ace");
  EXPECT_EQ(Enums::Name(values.back()), "King");
  ASSERT_EQ(Enums::Members<CardColor>().size(), 4u);
  // Suits count from 0, so the fourth is 3.
  EXPECT_EQ(static_cast<int>(Enums::Members<CardColor>()[3]), 3);
  EXPECT_EQ(Enums::Name(LerpType::clerp), "clerp");

  // The nearest values outside each range, 0 below Ace and 4 past the last suit, give an empty
  // name.
  EXPECT_EQ(Enums::Name(static_cast<CardValue>(0)), "");
  EXPECT_EQ(Enums::Name(static_cast<CardColor>(4)), "");
}

}  // namespace
