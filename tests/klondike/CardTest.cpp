#include <gtest/gtest.h>

#include <set>
#include <string>

#include "klondike/Card.h"

namespace klondike {
namespace {

struct CardCase {
  Card card;
  int cardID;
  const char* name;
  bool red;
};

// The card's number is its place in the pool as the board creates it, and its name is the one
// the game gives its node and its face image.
TEST(KlondikeCardTest, NumberNameAndColourFollowTheSuitAndRank) {
  const CardCase cases[] = {
      {{CardColor::clubs, CardValue::Ace}, 0, "clubs_Ace", false},
      {{CardColor::diamonds, CardValue::Seven}, 19, "diamonds_Seven", true},
      {{CardColor::hearts, CardValue::Queen}, 37, "hearts_Queen", true},
      {{CardColor::spades, CardValue::King}, 51, "spades_King", false},
  };
  for (const CardCase& c : cases) {
    EXPECT_EQ(c.card.cardID(), c.cardID) << c.name;
    EXPECT_EQ(Card::FromID(c.cardID), c.card) << c.name;
    EXPECT_EQ(Name(c.card), c.name);
    EXPECT_EQ(c.card.isRed(), c.red) << c.name;
  }
}

TEST(KlondikeCardTest, EveryNumberIsOneCardOfItsOwnName) {
  std::set<std::string> names;
  for (int id = 0; id < CARDS_IN_DECK; ++id) {
    EXPECT_EQ(Card::FromID(id).cardID(), id);
    names.insert(Name(Card::FromID(id)));
  }
  EXPECT_EQ(names.size(), 52u);
  EXPECT_EQ(Name(static_cast<CardColor>(4)), "");
  EXPECT_EQ(Name(static_cast<CardValue>(0)), "");
  EXPECT_EQ(Name(static_cast<CardValue>(14)), "");
}

}  // namespace
}  // namespace klondike
