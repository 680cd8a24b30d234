#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "klondike/Moves.h"
#include "tests/klondike/KlondikeText.h"

namespace klondike {
namespace {

using testing::ElementsAreArray;
using text::Build;
using text::Described;
using text::Position;

struct MovesCase {
  const char* name;
  Position position;
  Search search;
  std::vector<std::string> moves;  // the card, then the card it goes onto or the empty pile
};

void PrintTo(const MovesCase& c, std::ostream* os) {
  *os << c.name;
}

class KlondikeMovesTest : public testing::TestWithParam<MovesCase> {};

// The positions of the scene's own hint search tests, with the moves that search finds there,
// and the dead ends and the bottom cards it leaves alone.
const MovesCase kCases[] = {
    {"WasteCardToEachColumnInColumnOrder",
     {.waste = "6d", .tableaus = {"7s", "2h", "7c"}},
     Search::hint,
     {"6d>7s", "6d>7c"}},
    // Waste to foundation, waste to tableau, column tops to foundation, face-up cards to tableau.
    {"KindsInFixedOrder",
     {.waste = "2h", .foundations = {"Ah"}, .tableaus = {"~Kc 3s", "Ac", "2d"}},
     Search::hint,
     {"2h>Ah", "2h>3s", "Ac>Foundation1", "Ac>Foundation2", "Ac>Foundation3", "Ac>2d", "2d>3s"}},
    {"AceToEveryEmptyFoundation",
     {.tableaus = {nullptr, nullptr, nullptr, "~9h Ac"}},
     Search::hint,
     {"Ac>Foundation0", "Ac>Foundation1", "Ac>Foundation2", "Ac>Foundation3"}},
    {"TopWasteCardOnly",
     {.stock = "~Ad ~6s", .waste = "2c 9h", .foundations = {"Ac"}, .tableaus = {"Tc", "7h"}},
     Search::hint,
     {"9h>Tc"}},
    // Every waste card bottom first, then the stock's from child 0, before the columns.
    {"EveryWasteAndStockCard",
     {.stock = "~Ad ~6s", .waste = "2c 9h", .foundations = {"Ac"}, .tableaus = {"Tc", "7h"}},
     Search::everything,
     {"2c>Ac", "9h>Tc", "Ad>Foundation1", "Ad>Foundation2", "Ad>Foundation3", "6s>7h"}},
    // Neither the King heading its column nor the waste's only card; the one on a hidden card
    // to every empty column.
    {"KingsOffHiddenCardsOnly",
     {.waste = "Kc", .tableaus = {"Ks", "~2h Kh"}},
     Search::hint,
     {"Kh>Tableau2", "Kh>Tableau3", "Kh>Tableau4", "Kh>Tableau5", "Kh>Tableau6"}},
    // Child 0 of the waste or the stock counts as the bottom of its pile too, whatever lies on it.
    {"NoKingFromTheBottomOfTheWasteOrTheStock",
     {.stock = "~Kh ~Ks", .waste = "Kc Kd", .tableaus = {"2s", "3s", "4s", "5s", "6s", "7s"}},
     Search::everything,
     {"Kd>Tableau6", "Ks>Tableau6"}},
    // 7h has just left 8s for 8c; 7d may still go there.
    {"NotBackOntoTheCardJustLeft",
     {.tableaus = {"8s", "8c 7h", "7d"}, .lastCardAbove = "7h>8s"},
     Search::hint,
     {"7d>8s"}},
    // Every face-up card of a column may lead a run onto another column, but only the column's
    // top goes to a foundation: not 7c under 2d.
    {"FaceUpCardsOfAColumnBottomUp",
     {.foundations = {"Ad", "Ac 2c 3c 4c 5c 6c"}, .tableaus = {"~5h 9s 8h 7c 2d", "Td", "9c"}},
     Search::hint,
     {"2d>Ad", "9s>Td", "8h>9c", "9c>Td"}},
    // Nothing to move but a stock card: the hint finds nothing, the dead-end test does.
    {"OnlyAStockCardMovesHint", {.stock = "~5c ~Ah", .tableaus = {"~2c 9s"}}, Search::hint, {}},
    {"OnlyAStockCardMovesEverything",
     {.stock = "~5c ~Ah", .tableaus = {"~2c 9s"}},
     Search::everything,
     {"Ah>Foundation0", "Ah>Foundation1", "Ah>Foundation2", "Ah>Foundation3"}},
    {"DeadEnd",
     {.stock = "~5c", .waste = "Jh 3d", .tableaus = {"~Ac 9s", "~2c 4d"}},
     Search::everything,
     {}},
};

TEST_P(KlondikeMovesTest, EveryLegalMoveInTheHintsOrder) {
  const MovesCase& c = GetParam();
  const Board board = Build(c.position);
  EXPECT_THAT(Described(board, LegalMoves(board, c.search)), ElementsAreArray(c.moves));
  if (c.search == Search::everything) {
    EXPECT_EQ(HasAnyMove(board), !c.moves.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, KlondikeMovesTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MovesCase>& info) {
                           return std::string(info.param.name);
                         });

// Where each card comes from, to play the move: the pile and the card's place in it.
TEST(KlondikeMoveTest, NamesThePileAndThePlaceItLeaves) {
  const Board board = Build({.waste = "Qs 8d",
                             .foundations = {"Ac"},
                             .tableaus = {"~5c 9s 8h", "2c", "Kh", nullptr, "Td"}});
  EXPECT_THAT(LegalMoves(board, Search::everything),
              ElementsAreArray({Move{text::C("Qs"), kWastePile, 0, TableauPile(2)},
                                Move{text::C("2c"), TableauPile(1), 0, FoundationPile(0)},
                                Move{text::C("9s"), TableauPile(0), 1, TableauPile(4)}}));
}

}  // namespace
}  // namespace klondike
