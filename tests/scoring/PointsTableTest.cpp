/*
 * Checks what a card move earns by dragging a real card from one pile to another, for every rank
 * where the rank matters. Each case lays out a legal position, lets it settle, drops the card and
 * reads the score twice: at once, when just the running score has changed, and after the label
 * lands, when the shown total has caught up. A last test asks a column for points directly,
 * without a drag.
 */
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "tests/scoring/ScoringFixture.h"

using namespace platform;

namespace {

enum class Move {
  WasteToFoundation,
  TableauToFoundation,
  FoundationToTableau,
  WasteToTableau,
  TableauToTableau,
  FoundationToFoundation,
  OffAFaceDownCard,  // column to column, leaving a face-down card on top
};

struct PointsCase {
  std::string name;
  Move move;
  int rank;  // of the moved card, a heart
  int points;
  int vegas;  // change of the Vegas score
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const PointsCase& c, std::ostream* os) {
  *os << c.name;
}

// The points by the pile a card comes from, for every rank: Ace first.
constexpr std::array<int, 13> kFromWasteToFoundation{140, 130, 120, 110, 100, 90, 80,
                                                     70,  60,  50,  40,  30,  20};
// Ten less than from the waste at each rank, which is 140 - 10 * rank: a Five earns 90 here and
// 100 from the waste.
constexpr std::array<int, 13> kFromTableauToFoundation{130, 120, 110, 100, 90, 80, 70,
                                                       60,  50,  40,  30,  20, 10};
// Takes back exactly what the same card earns from a column, so moving it down and up again gains
// nothing. A card that first came from the waste keeps its extra ten.
constexpr std::array<int, 13> kFromFoundationToTableau{-130, -120, -110, -100, -90, -80, -70,
                                                       -60,  -50,  -40,  -30,  -20, -10};

std::vector<PointsCase> Cases() {
  std::vector<PointsCase> cases;
  for (int rank = 1; rank <= 13; ++rank) {
    // The tables start with the Ace at index 0, so rank 13 reads index 12.
    const std::size_t i = static_cast<std::size_t>(rank - 1);
    const std::string r = std::to_string(rank);
    cases.push_back(
        {"WasteToFoundation" + r, Move::WasteToFoundation, rank, kFromWasteToFoundation[i], 0});
    cases.push_back({"TableauToFoundation" + r, Move::TableauToFoundation, rank,
                     kFromTableauToFoundation[i], 0});
    // This is the one kind of move here that changes the Vegas score, by the same -5 at every
    // rank.
    cases.push_back({"FoundationToTableau" + r, Move::FoundationToTableau, rank,
                     kFromFoundationToTableau[i], -5});
  }
  cases.push_back({"WasteToTableau", Move::WasteToTableau, 5, 20, 0});
  cases.push_back({"TableauToTableau", Move::TableauToTableau, 5, 0, 0});
  cases.push_back({"FoundationToFoundation", Move::FoundationToFoundation, 1, 0, 0});
  cases.push_back({"OffAFaceDownCard", Move::OffAFaceDownCard, 5, 10, 0});
  return cases;
}

class PointsTableTest : public ScoringTest, public testing::WithParamInterface<PointsCase> {
 protected:
  // Lays out the position for the move and answers the pile the card goes to.
  Node& Arrange(const PointsCase& c) {
    // Clearing both columns leaves just the cards placed below, so a face-down card is uncovered
    // in the one case that is about it.
    Empty(Column(0));
    Empty(Column(1));
    switch (c.move) {
      case Move::WasteToFoundation:
        // For an Ace this asks for hearts up to 0, leaving the foundation empty; for a Five it
        // lays Ace to Four so that the Five fits.
        HeartsUpTo(c.rank - 1, FoundationPile(0));
        Put(Hearts(c.rank), WastePile());
        return FoundationPile(0);
      case Move::TableauToFoundation:
        HeartsUpTo(c.rank - 1, FoundationPile(0));
        Put(Hearts(c.rank), Column(0));
        return FoundationPile(0);
      case Move::FoundationToTableau:
        HeartsUpTo(c.rank, FoundationPile(0));
        // A King has no higher card to lie on and goes to the empty column; other hearts need a
        // spade one rank higher, such as the Six for a Five.
        if (c.rank < 13)
          Put(Spades(c.rank + 1), Column(0));
        return Column(0);
      case Move::WasteToTableau:
        Put(Spades(c.rank + 1), Column(0));
        Put(Hearts(c.rank), WastePile());
        return Column(0);
      case Move::TableauToTableau:
        Put(Spades(c.rank + 1), Column(0));
        Put(Hearts(c.rank), Column(1));
        return Column(0);
      case Move::FoundationToFoundation:
        Put(Hearts(c.rank), FoundationPile(0));
        return FoundationPile(1);
      case Move::OffAFaceDownCard:
        Put(Spades(c.rank + 1), Column(0));
        // The false lays the Nine face down. Taking the Five off it earns 10, though the same
        // column move without a hidden card earns 0.
        Put(Clubs(9), Column(1), false);
        Put(Hearts(c.rank), Column(1));
        return Column(0);
    }
    return Column(0);
  }
};

TEST_P(PointsTableTest, AMoveScoresByItsSourcePileAndRankAndShowsItOnALabel) {
  const PointsCase& c = GetParam();
  Node& target = Arrange(c);
  ASSERT_TRUE(Settle());
  Card& card = Named(Hearts(c.rank));
  // The Vegas score is compared as a change, so its starting value does not matter, while the
  // running score is expected to start at 0.
  const int vegasBefore = Stats().vegasScore;
  log.Clear();

  const Vec2 drop = DropPoint(target);
  DragTo(PointOn(card), drop);
  Release(drop);
  EXPECT_EQ(Stats().score, c.points) << "at once";
  EXPECT_EQ(Stats().finalscore, 0) << "only when the label lands";
  EXPECT_EQ(Stats().vegasScore - vegasBefore, c.vegas);
  // The log line is expected for moves worth 0 as well, although those make no label.
  EXPECT_GE(log.Count("Add Score"), 1);
  if (c.points == 0) {
    EXPECT_TRUE(Labels().empty());
  } else {
    ASSERT_EQ(Labels().size(), 1u);
    const Text& text = TextOf(*Labels().front());
    // A negative number brings its own minus sign from to_string, so just gains need a sign added:
    // "+90" but "-90".
    EXPECT_EQ(text.text, (c.points > 0 ? "+" : "") + std::to_string(c.points));
    EXPECT_EQ(text.color, c.points > 0 ? Stats().pluscolor : Stats().minuscolor);
  }

  ASSERT_TRUE(Settle());
  ASSERT_EQ(card.GetNode().Parent(), &target) << "the move is accepted";
  LetLabelsLand();
  // Landing must not add the points to the running score again. Neither number stops at zero: an
  // Ace taken off the foundation leaves both at -130.
  EXPECT_EQ(Stats().score, c.points);
  EXPECT_EQ(Stats().finalscore, c.points);
  EXPECT_EQ(Shown(), std::to_string(c.points));
  EXPECT_TRUE(Labels().empty()) << "every label goes once it has landed";
}

// GoogleTest needs unique names without spaces or punctuation, which is why the per-rank cases
// carry their rank as a suffix.
INSTANTIATE_TEST_SUITE_P(Moves, PointsTableTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<PointsCase>& info) {
                           return info.param.name;
                         });

// A card that arrives at a column from nowhere known is a fault of the caller: it is named in the
// log and earns nothing.
TEST_F(ScoringTest, ACardWithoutAPreviousPileScoresNothingAndIsLogged) {
  Card& card = Named(Hearts(5));
  card.previousParent = nullptr;
  EXPECT_EQ(Column(2).GetComponent<Tableau>()->CalculatePoints(card).score, 0);
  EXPECT_TRUE(log.Contains("CalculatePoints - Previous parent is empty Tableau2 : hearts_Five"));
}

}  // namespace
