/*
 * Checks by table which card a column and a foundation accept. The rules are asked about cards
 * alone, without a board, so an empty pile is passed as an empty optional.
 */
#include <gtest/gtest.h>

#include <optional>

#include "klondike/Rules.h"
#include "tests/klondike/KlondikeText.h"

namespace klondike {
namespace {

using text::C;

struct AcceptCase {
  const char* top;  // "" for an empty pile
  const char* card;
  bool accepted;
};

// Tests for the empty string first, because C would throw on it.
std::optional<Card> Top(const char* code) {
  return *code == '\0' ? std::nullopt : std::optional(C(code));
}

// Refused rows break one condition or both: 6d on 7h has the wrong colour, 6h on 8s skips a rank.
TEST(KlondikeRulesTest, AColumnTakesAKingWhenEmptyElseTheOtherColourOneRankLower) {
  const AcceptCase cases[] = {
      {"", "Kc", true},    {"", "Qh", false},   {"", "Ad", false},  {"7s", "6h", true},
      {"7c", "6d", true},  {"7h", "6d", false}, {"7h", "6s", true}, {"8s", "6h", false},
      {"5s", "6h", false}, {"Ks", "Kh", false}, {"2h", "Ac", true},
  };
  for (const AcceptCase& c : cases)
    EXPECT_EQ(TableauAccepts(Top(c.top), C(c.card)), c.accepted) << c.card << " on " << c.top;
}

TEST(KlondikeRulesTest, AFoundationTakesAnAceWhenEmptyElseTheSameSuitOneRankHigherAndOnlyAlone) {
  const AcceptCase cases[] = {
      {"", "Ad", true},    {"", "As", true},    {"", "2d", false},   {"4h", "5h", true},
      {"4h", "5d", false}, {"4h", "6h", false}, {"4h", "3h", false}, {"Qc", "Kc", true},
  };
  for (const AcceptCase& c : cases) {
    EXPECT_EQ(FoundationAccepts(Top(c.top), C(c.card), false), c.accepted)
        << c.card << " on " << c.top;
    // Repeats every row with cards on top of the moved one, so even 5h on 4h must be refused.
    EXPECT_FALSE(FoundationAccepts(Top(c.top), C(c.card), true))
        << c.card << " carrying cards on " << c.top;
  }
}

}  // namespace
}  // namespace klondike
