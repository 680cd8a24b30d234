#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "HintFixture.h"
#include "animation/BehaviourSettings.h"
#include "board/Tableau.h"

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

struct SearchCase {
  const char* name;
  void (*build)(HintTest& b);
  bool searchAll;
  std::vector<std::string> moves;
};

void PrintTo(const SearchCase& c, std::ostream* os) {
  *os << c.name;
}

class SearchTest : public HintTest, public testing::WithParamInterface<SearchCase> {};

void RedSixAndTwoBlackSevens(HintTest& b) {
  b.ClearBoard();
  b.Lay("Tableau0", {"spades_Seven"});
  b.Lay("Tableau1", {"hearts_Two"});
  b.Lay("Tableau2", {"clubs_Seven"});
  b.Lay("Waste", {"diamonds_Six"});
}

void OneOfEachKind(HintTest& b) {
  b.ClearBoard();
  b.Lay("Foundation0", {"hearts_Ace"});
  b.Lay("Tableau0", {"~clubs_King", "spades_Three"});
  b.Lay("Tableau1", {"clubs_Ace"});
  b.Lay("Tableau2", {"diamonds_Two"});
  b.Lay("Waste", {"hearts_Two"});
}

void AceOnAColumn(HintTest& b) {
  b.ClearBoard();
  b.Lay("Tableau3", {"~hearts_Nine", "clubs_Ace"});
}

void WasteAndStockCards(HintTest& b) {
  b.ClearBoard();
  b.Lay("Foundation0", {"clubs_Ace"});
  b.Lay("Tableau0", {"clubs_Ten"});
  b.Lay("Tableau1", {"hearts_Seven"});
  b.Lay("Waste", {"clubs_Two", "hearts_Nine"});
  b.Lay("Stock", {"~diamonds_Ace", "~spades_Six"});
}

void Kings(HintTest& b) {
  b.ClearBoard();
  b.Lay("Tableau0", {"spades_King"});
  b.Lay("Tableau1", {"~hearts_Two", "hearts_King"});
  b.Lay("Waste", {"clubs_King"});
}

// A card being carried lies under its carrier, which therefore has a card among its children.
void CarriedCards(HintTest& b) {
  b.ClearBoard();
  b.Lay("Foundation0", {"clubs_Ace"});
  b.Lay("Tableau0", {"clubs_Two"});
  b.Lay("Tableau1", {"spades_Six"});
  b.Lay("Waste", {"diamonds_Five"});
  for (const auto& [carried, carrier] :
       {std::pair{"hearts_Five", "clubs_Two"}, std::pair{"diamonds_Nine", "spades_Six"}}) {
    Card& card = b.Named(carried);
    card.GetNode().SetParent(&b.Named(carrier).GetNode(), false);
    card.isReversed(false);
  }
  b.Frames(1);
}

// hearts_Seven has just left spades_Eight for clubs_Eight; diamonds_Seven may still go there.
void JustMoved(HintTest& b) {
  b.ClearBoard();
  b.Lay("Tableau0", {"spades_Eight", "hearts_Seven"});
  b.Lay("Tableau1", {"clubs_Eight"});
  b.Lay("Tableau2", {"diamonds_Seven"});
  b.Run("drag hearts_Seven Tableau1");
  b.Run("wait 0.5");
}

const SearchCase kSearchCases[] = {
    {"WasteCardToEachColumnInColumnOrder",
     RedSixAndTwoBlackSevens,
     false,
     {"diamonds_Six>spades_Seven", "diamonds_Six>clubs_Seven"}},
    // Waste to foundation, waste to tableau, column tops to foundation, face-up cards to tableau.
    {"KindsInFixedOrder",
     OneOfEachKind,
     false,
     {"hearts_Two>hearts_Ace", "hearts_Two>spades_Three", "clubs_Ace>Foundation1",
      "clubs_Ace>Foundation2", "clubs_Ace>Foundation3", "clubs_Ace>diamonds_Two",
      "diamonds_Two>spades_Three"}},
    {"AceToEveryEmptyFoundation",
     AceOnAColumn,
     false,
     {"clubs_Ace>Foundation0", "clubs_Ace>Foundation1", "clubs_Ace>Foundation2",
      "clubs_Ace>Foundation3"}},
    {"TopWasteCardOnly", WasteAndStockCards, false, {"hearts_Nine>clubs_Ten"}},
    // Every waste card, then the stock's, before the columns.
    {"EveryWasteAndStockCard",
     WasteAndStockCards,
     true,
     {"clubs_Two>clubs_Ace", "hearts_Nine>clubs_Ten", "diamonds_Ace>Foundation1",
      "diamonds_Ace>Foundation2", "diamonds_Ace>Foundation3", "spades_Six>hearts_Seven"}},
    // Neither the King heading its column nor the waste's only card; the one on a hidden card
    // to every empty column.
    {"KingsOffHiddenCardsOnly",
     Kings,
     false,
     {"hearts_King>Tableau2", "hearts_King>Tableau3", "hearts_King>Tableau4",
      "hearts_King>Tableau5", "hearts_King>Tableau6"}},
    {"NothingCarriedOrCarrying", CarriedCards, true, {}},
    {"NotBackOntoTheCardJustLeft", JustMoved, false, {"diamonds_Seven>spades_Eight"}},
};

TEST_P(SearchTest, QueuesEveryLegalMoveInSearchOrder) {
  const SearchCase& c = GetParam();
  c.build(*this);
  const bool found = Hints().SearchForPossibilitiesOfMove(c.searchAll);
  EXPECT_THAT(Described(Hints().hintMoves), ElementsAreArray(c.moves));
  EXPECT_EQ(found, !c.moves.empty());
  if (c.searchAll) {
    EXPECT_EQ(HintManager::HasAnyMove(), !c.moves.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, SearchTest, testing::ValuesIn(kSearchCases),
                         [](const testing::TestParamInfo<SearchCase>& info) {
                           return std::string(info.param.name);
                         });

// A move onto a column aims one visible strip below its top card and takes the cards lying on
// the moved one along; a move to a foundation or an empty column aims at it and moves one card.
TEST_F(HintTest, TableauMovesAimBelowTheTopCardAndCarryTheRun) {
  ClearBoard();
  Lay("Tableau0", {"~clubs_Four", "spades_Eight", "hearts_Seven", "clubs_Six"});
  Lay("Tableau1", {"diamonds_Nine"});
  Lay("Tableau2", {"~clubs_Two", "spades_King"});
  Lay("Tableau3", {"diamonds_Ace"});
  ASSERT_TRUE(Hints().SearchForPossibilitiesOfMove(false));
  ASSERT_THAT(Described(Hints().hintMoves),
              ElementsAre("diamonds_Ace>Foundation0", "diamonds_Ace>Foundation1",
                          "diamonds_Ace>Foundation2", "diamonds_Ace>Foundation3",
                          "spades_Eight>diamonds_Nine", "spades_King>Tableau4",
                          "spades_King>Tableau5", "spades_King>Tableau6"));
  std::queue<HintManager::HintMove> moves = Hints().hintMoves;
  for (; !moves.empty(); moves.pop()) {
    const HintManager::HintMove& m = moves.front();
    SCOPED_TRACE(m.card->GetNode().name + ">" + m.destParent->name);
    const bool ontoACard = m.destParent->GetComponent<Card>() != nullptr;
    // One step of the column below its top card, in screen pixels, as the column lays a card.
    const Tableau* column = ontoACard ? m.destParent->Parent()->GetComponent<Tableau>() : nullptr;
    const float strip = column != nullptr
                            ? column->FaceUpStep() * BehaviourSettings::instance()->GetScaleFactor()
                            : 0;
    EXPECT_NEAR(m.offset.y, ontoACard ? -strip : 0, 1e-3);
    EXPECT_EQ(m.offset.x, 0);
    EXPECT_EQ(m.parentCardsBelow, m.destParent->name.rfind("Foundation", 0) != 0);
    EXPECT_EQ(m.customHintElement, nullptr);
  }
}

// The dead-end test sees the whole stock and waste, and finds nothing once no card can go
// anywhere, whatever hides in the columns.
TEST_F(HintTest, DeadEndTestSearchesEverythingAndReportsNoMove) {
  ClearBoard();
  Lay("Tableau0", {"~hearts_Ace", "spades_Five"});
  Lay("Tableau1", {"clubs_Nine"});
  Lay("Waste", {"diamonds_Jack", "clubs_Four"});
  Lay("Stock", {"~spades_Three"});
  EXPECT_FALSE(HintManager::HasAnyMove());
  EXPECT_FALSE(Hints().SearchForPossibilitiesOfMove(true));

  // Deep in the stock, a red eight for the black nine.
  Lay("Stock", {"~hearts_Eight"});
  EXPECT_TRUE(HintManager::HasAnyMove());
  EXPECT_FALSE(Hints().SearchForPossibilitiesOfMove(false));
}

// The dead-end test passes over the piles the hint search has no top card of: a column whose top
// card shakes after a refused tap, carrying the cards lying on it, and, while a card is dragged,
// every pile (each holds a drop helper above its cards). It finds the moves again once they lie
// free.
TEST_F(HintTest, DeadEndTestPassesOverPilesWhoseTopIsHeld) {
  struct Case {
    const char* name;
    const char* pile;
    const char* card;  // with the run on hearts_Seven, the only move there is
    bool drag;         // hearts_Seven is dragged off rather than tapped
  };
  for (const Case& c : {Case{"ShakingOntoTheRun", "Waste", "diamonds_Five", false},
                        Case{"ShakingTheRunsTopToAFoundation", "Foundation0", "spades_Five", false},
                        Case{"DraggingOntoAnotherColumn", "Tableau1", "clubs_Six", true}}) {
    SCOPED_TRACE(c.name);
    ClearBoard();
    Lay("Tableau0", {"hearts_Seven", "spades_Six"});
    Lay(c.pile, {c.card});
    if (c.drag)
      Lay("Waste", {"diamonds_Five"});
    ASSERT_TRUE(HintManager::HasAnyMove());
    const Node& held = Named("hearts_Seven").GetNode();
    if (c.drag) {
      const std::optional<platform::Vec2> at = BoardProbe(Engine()).VisiblePoint(held);
      ASSERT_TRUE(at);
      // Screen points count downwards, the scene's upwards.
      const float y = Engine().ScreenSize().y - at->y;
      const std::string from = std::to_string(at->x) + "," + std::to_string(y);
      const std::string to = std::to_string(at->x + 50) + "," + std::to_string(y + 400);
      Run("down " + from);
      Frames(1);
      Run("move " + to);
      Frames(1);
      ASSERT_TRUE(Named("hearts_Seven").isOnDrag);
      EXPECT_FALSE(HintManager::HasAnyMove());
      Run("up " + to);
    } else {
      Run("tap hearts_Seven");
      Frames(2);
      ASSERT_EQ(held.ChildCount(), 1) << "hearts_Seven carries spades_Six";
      EXPECT_FALSE(HintManager::HasAnyMove());
    }
    Run("wait 0.5");
    ASSERT_EQ(held.Parent(), &Pile("Tableau0"));
    ASSERT_EQ(held.ChildCount(), 0);
    EXPECT_TRUE(HintManager::HasAnyMove());
  }
}

}  // namespace
