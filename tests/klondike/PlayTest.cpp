/*
 * Plays moves and stock taps on small boards built from text and checks the outcome. The move test
 * gives every case a fresh board and compares the returned flag and then the board as a whole. The
 * tap test sends a series of taps to one board, so an expected state builds on the taps before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "klondike/Play.h"
#include "tests/klondike/KlondikeText.h"

namespace klondike {
namespace {

using text::Build;
using text::C;
using text::Position;

struct ApplyCase {
  const char* name;
  // Both positions go through Build, so anything left out of the later one is expected to be empty
  // or unset. That is how a cleared lastCardAbove is checked: "Kh>Qc" before, nothing after.
  Position before;
  Move move;
  Position after;
  // The expected result of Apply: true when the move turned a face-down card up, false when it
  // uncovered a face-up card or none.
  bool exposed;
};

// A move's index counts from the bottom of the pile: 8s at place 1 of "~Ac 8s 7h 6c" takes 7h and
// 6c with it. The moved card remembers the card it lay on only if that was face up in another
// column, as in "8s>9h". Leaving the waste, a foundation or an emptied column clears the entry.
TEST(KlondikePlayTest, AMoveTakesTheCardsOnTheCardAlongAndTurnsUpTheCardItUncovers) {
  const ApplyCase cases[] = {
      {"RunOffAFaceDownCard",
       {.tableaus = {"~Ac 8s 7h 6c", "9d"}, .lastCardAbove = "7h>Tc"},
       {C("8s"), TableauPile(0), 1, TableauPile(1)},
       // The cards carried keep what they remember.
       {.tableaus = {"Ac", "9d 8s 7h 6c"}, .lastCardAbove = "7h>Tc"},
       true},
      {"OffAFaceUpCard",
       {.tableaus = {"~Ac 9h 8s", "9d"}},
       {C("8s"), TableauPile(0), 2, TableauPile(1)},
       {.tableaus = {"~Ac 9h", "9d 8s"}, .lastCardAbove = "8s>9h"},
       false},
      {"ColumnTopToAFoundation",
       {.foundations = {nullptr, "Ad"}, .tableaus = {"~Ac 9h 2d"}},
       {C("2d"), TableauPile(0), 2, FoundationPile(1)},
       {.foundations = {nullptr, "Ad 2d"}, .tableaus = {"~Ac 9h"}, .lastCardAbove = "2d>9h"},
       false},
      {"EmptyingAColumn",
       {.tableaus = {"Kh", "~2c 3s"}, .lastCardAbove = "Kh>Qc"},
       {C("Kh"), TableauPile(0), 0, TableauPile(2)},
       {.tableaus = {nullptr, "~2c 3s", "Kh"}},
       false},
      {"OffTheWaste",
       {.waste = "4c 7h", .tableaus = {"8s"}, .lastCardAbove = "7h>8c"},
       {C("7h"), kWastePile, 1, TableauPile(0)},
       {.waste = "4c", .tableaus = {"8s 7h"}},
       false},
      {"BackFromAFoundation",
       {.foundations = {"Ah 2h"}, .tableaus = {"3s"}, .lastCardAbove = "2h>3c"},
       {C("2h"), FoundationPile(0), 1, TableauPile(0)},
       {.foundations = {"Ah"}, .tableaus = {"3s 2h"}},
       false},
      {"DroppedBackOntoItsOwnColumn",
       {.tableaus = {"~Ac 9h 8s"}},
       {C("8s"), TableauPile(0), 2, TableauPile(0)},
       {.tableaus = {"~Ac 9h 8s"}},
       false},
  };
  for (const ApplyCase& c : cases) {
    Board board = Build(c.before);
    // Apply changes the board in place, so it has to run before the comparison below.
    EXPECT_EQ(Apply(board, c.move), c.exposed) << c.name;
    EXPECT_EQ(board, Build(c.after)) << c.name;
  }
}

// The state expected after one tap. The stock is drawn from its front while the waste grows at its
// back, so "~Ac ~2c ~3c ~4c ~5c" leaves 3c on top of the waste after drawing three.
struct Tap {
  StockTap result;
  const char* stock;
  const char* waste;
  // Drops by one for a tap on an empty stock and may go below zero in normal scoring. In Vegas it
  // stops at zero: drawing three, it goes 3, 2, 1 over two recyclings, then 0 at the first refusal
  // and stays there.
  int stockLimit;
  // Counts the taps on an empty stock that were not refused, including those that found the waste
  // empty too.
  int stocklimitrate;
};

struct TapCase {
  const char* name;
  Position start;
  std::vector<Tap> taps;
};

TEST(KlondikePlayTest, TapsOnTheStockDrawRecycleAndRunOutOfPasses) {
  const TapCase cases[] = {
      {"DrawThreeThenWhatIsLeftThenRecycleInDrawingOrder",
       {.stock = "~Ac ~2c ~3c ~4c ~5c", .waste = ""},
       {{StockTap::drew, "~4c ~5c", "Ac 2c 3c", 3, 0},
        {StockTap::drew, "", "Ac 2c 3c 4c 5c", 3, 0},
        {StockTap::recycled, "~Ac ~2c ~3c ~4c ~5c", "", 2, 1},
        {StockTap::drew, "~4c ~5c", "Ac 2c 3c", 2, 1}}},
      {"DrawOne",
       {.stock = "~Ac ~2c", .waste = "9h", .drawCount = 1},
       {{StockTap::drew, "~2c", "9h Ac", 1, 0},
        {StockTap::drew, "", "9h Ac 2c", 1, 0},
        {StockTap::recycled, "~9h ~Ac ~2c", "", 0, 1},
        {StockTap::drew, "~Ac ~2c", "9h", 0, 1}}},
      // Normal scoring never refuses; taps on an empty stock and waste count all the same.
      {"NormalScoringHasNoLimit",
       {.drawCount = 1},
       {{StockTap::nothingLeft, "", "", 0, 1},
        {StockTap::nothingLeft, "", "", -1, 2},
        {StockTap::nothingLeft, "", "", -2, 3}}},
      {"VegasDrawThreeRecyclesTwice",
       {.waste = "Ac 2c", .scoreType = ScoreType::vegas},
       {{StockTap::recycled, "~Ac ~2c", "", 2, 1},
        {StockTap::drew, "", "Ac 2c", 2, 1},
        {StockTap::recycled, "~Ac ~2c", "", 1, 2},
        {StockTap::drew, "", "Ac 2c", 1, 2},
        {StockTap::refused, "", "Ac 2c", 0, 2},
        {StockTap::refused, "", "Ac 2c", 0, 2}}},
      {"VegasDrawOneNeverRecycles",
       {.waste = "Ac", .drawCount = 1, .scoreType = ScoreType::vegas},
       {{StockTap::refused, "", "Ac", 0, 0}}},
  };
  for (const TapCase& c : cases) {
    Board board = Build(c.start);
    // The board carries over from tap to tap, so one wrong tap can make later ones fail too; start
    // with the lowest tap number in the messages.
    for (std::size_t k = 0; k < c.taps.size(); ++k) {
      const Tap& tap = c.taps[k];
      EXPECT_EQ(TapStock(board), tap.result) << c.name << ", tap " << k + 1;
      EXPECT_EQ(text::Describe(board.stock), tap.stock) << c.name << ", tap " << k + 1;
      EXPECT_EQ(text::Describe(board.waste), tap.waste) << c.name << ", tap " << k + 1;
      EXPECT_EQ(board.stockLimit, tap.stockLimit) << c.name << ", tap " << k + 1;
      EXPECT_EQ(board.stocklimitrate, tap.stocklimitrate) << c.name << ", tap " << k + 1;
    }
  }
}

}  // namespace
}  // namespace klondike
