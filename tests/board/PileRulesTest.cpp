/*
 * Checks which cards a column or a foundation accepts, and how a column spaces its cards. The rule
 * cases share one test: it builds a target pile and a source column by hand, drags the first
 * source card over and compares both piles, the move count and the snapshots with the verdict
 * expected. Two tests on the plain fixture follow, for a drop on the card's own column and for the
 * layout.
 */
#include <string>
#include <vector>

#include "tests/board/BoardFixture.h"

using namespace platform;

namespace {

enum class Onto { Column, Foundation };

struct RuleCase {
  const char* name;
  Onto onto;
  // An empty list leaves the target bare, which is how the King and Ace cases are set up.
  std::vector<std::string> pile;    // the target's cards, bottom first, face up
  std::vector<std::string> moving;  // the dragged card, then the cards lying on it
  bool accepted;
};

// The first `rank` hearts from the Ace: 4 gives Ace to Four, 0 gives none. The list ends at the
// Queen, so more than 12 still gives twelve, and the King is left for the case that completes the
// pile.
std::vector<std::string> HeartsUpTo(int rank) {
  std::vector<std::string> out;
  for (const char* name : {"Ace", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine",
                           "Ten", "Jack", "Queen"}) {
    if (static_cast<int>(out.size()) == rank)
      break;
    out.push_back(std::string("hearts_") + name);
  }
  return out;
}

// The target is column 0 or the first foundation, the dragged cards come from column 1.
class PileRulesTest : public BoardTest, public testing::WithParamInterface<RuleCase> {
 protected:
  Node& Target() const { return GetParam().onto == Onto::Column ? Column(0) : FoundationPile(0); }
};

TEST_P(PileRulesTest, ADroppedCardStaysOnlyWhereThePileTakesIt) {
  const RuleCase& rule = GetParam();
  Node& target = Target();
  Empty(target);
  for (const std::string& name : rule.pile)
    Put(name, target);
  // Once emptied, column 1 holds nothing but the moving cards, so an accepted drop must leave it
  // bare.
  Empty(Column(1));
  for (const std::string& name : rule.moving)
    Put(name, Column(1));
  loop.Step(2);
  // Null when the target is a column, which skips both completeness checks.
  Foundation* foundation = target.GetComponent<Foundation>();
  if (foundation != nullptr) {
    EXPECT_FALSE(foundation->CheckIsFoundationComplete());
  }

  // Only the first card is dragged by name; the cards lying on it come along.
  DragAndDrop(Named(rule.moving.front()), DropPoint(target));

  std::vector<std::string> expectTarget = rule.pile;
  std::vector<std::string> expectSource;
  // The moving cards end up whole in one of the two piles, on top of the target or back in the
  // source, so just one list grows.
  std::vector<std::string>& holder = rule.accepted ? expectTarget : expectSource;
  holder.insert(holder.end(), rule.moving.begin(), rule.moving.end());
  EXPECT_EQ(Names(target), expectTarget);
  EXPECT_EQ(Names(Column(1)), expectSource);
  EXPECT_EQ(Stats().moves(), rule.accepted ? 1 : 0);
  EXPECT_EQ(Saves().SaveCount(), rule.accepted ? 1 : 0);
  if (foundation != nullptr) {
    // Of the cases here, only twelve hearts and the King reach 13; an Ace or a Five accepted must
    // not count as complete.
    EXPECT_EQ(foundation->CheckIsFoundationComplete(), target.ChildCount() == 13);
  }
}

// Most refusals differ from an accepted case in one respect, such as colour, rank or a card lying
// on top, so a failure points at the rule that broke.
INSTANTIATE_TEST_SUITE_P(
    Rules, PileRulesTest,
    testing::Values(
        RuleCase{"EmptyColumnTakesAKing", Onto::Column, {}, {"spades_King"}, true},
        RuleCase{"EmptyColumnTakesAKingWithItsRun",
                 Onto::Column,
                 {},
                 {"hearts_King", "spades_Queen", "diamonds_Jack"},
                 true},
        RuleCase{"EmptyColumnRefusesAQueen", Onto::Column, {}, {"hearts_Queen"}, false},
        RuleCase{"RedSixOnBlackSeven", Onto::Column, {"spades_Seven"}, {"hearts_Six"}, true},
        RuleCase{"RedSixOnRedSeven", Onto::Column, {"diamonds_Seven"}, {"hearts_Six"}, false},
        RuleCase{"RedSixOnBlackEight", Onto::Column, {"clubs_Eight"}, {"hearts_Six"}, false},
        RuleCase{"BlackSixOnBlackSeven", Onto::Column, {"clubs_Seven"}, {"spades_Six"}, false},
        RuleCase{"ARunIsJudgedByItsFirstCard",
                 Onto::Column,
                 {"hearts_Nine"},
                 {"clubs_Eight", "diamonds_Seven"},
                 true},
        RuleCase{"EmptyFoundationTakesAnAce", Onto::Foundation, {}, {"diamonds_Ace"}, true},
        RuleCase{"EmptyFoundationRefusesATwo", Onto::Foundation, {}, {"diamonds_Two"}, false},
        RuleCase{"FoundationTakesTheNextOfItsSuit",
                 Onto::Foundation,
                 HeartsUpTo(4),
                 {"hearts_Five"},
                 true},
        RuleCase{"FoundationRefusesAnotherSuit",
                 Onto::Foundation,
                 HeartsUpTo(4),
                 {"diamonds_Five"},
                 false},
        RuleCase{"FoundationRefusesASkippedRank",
                 Onto::Foundation,
                 HeartsUpTo(4),
                 {"hearts_Six"},
                 false},
        RuleCase{"FoundationRefusesACardWithCardsOnIt",
                 Onto::Foundation,
                 HeartsUpTo(4),
                 {"hearts_Five", "spades_Four"},
                 false},
        RuleCase{"FoundationOfTwelveTakesTheKing",
                 Onto::Foundation,
                 HeartsUpTo(12),
                 {"hearts_King"},
                 true}),
    [](const testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

// With the six in the hand the seven is the column's top and would take it, so the drop counts as
// a move. The board ends as it began, though, and the snapshot goes.
TEST_F(BoardTest, ACardDroppedLegallyOnItsOwnColumnCountsAMoveAndGoesBackWithoutASnapshot) {
  Empty(Column(0));
  Put("spades_Seven", Column(0));
  Put("hearts_Six", Column(0));
  loop.Step(2);
  Card& six = Named("hearts_Six");
  // The seven's strip that shows above the six: far enough from the six for a drag.
  const Vec2 onto = PointOn(Named("spades_Seven"));

  DragAndDrop(six, onto);

  EXPECT_EQ(Names(Column(0)), (std::vector<std::string>{"spades_Seven", "hearts_Six"}));
  EXPECT_EQ(Stats().moves(), 1);
  EXPECT_EQ(Stats().score, 0);
  EXPECT_EQ(Saves().SaveCount(), 0);
  EXPECT_EQ(Queue().cardsInMove(), 0);
}

TEST_F(BoardTest, AColumnLaysFaceDownCardsCloserThanFaceUpOnes) {
  Empty(Column(0));
  for (const char* name : {"spades_Two", "spades_Three", "spades_Four"})
    Put(name, Column(0), false);
  for (const char* name : {"hearts_Nine", "spades_Eight"})
    Put(name, Column(0));
  loop.Step();

  const Tableau& column = *Board().tableaus[0];
  const float s = column.spacing;
  const float f = column.faceUpSpacing;
  const float b = column.spacingBetweenFaceUpCards;
  // Offsets by child index: the face-down cards lie at 0, s and 2s. The first face-up card, index
  // 3, lies at 3f without b, and b comes in with the second, at 4f + b.
  const std::vector<float> expected{0, s, 2 * s, 3 * f, 4 * f + b};
  for (int k = 0; k < 5; ++k) {
    EXPECT_FLOAT_EQ(Column(0).Child(k)->localPosition.y, expected[static_cast<std::size_t>(k)])
        << Column(0).Child(k)->name;
  }
  // Columns grow towards negative y, so a negative b pushes the next face-up card further down.
  EXPECT_LT(b, 0) << "a face-up card shows more of itself than a face-down one";
}

}  // namespace
