#include "klondike/solver/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "klondike/Play.h"
#include "klondike/Rules.h"
#include "klondike/solver/SeedDeal.h"

namespace klondike {
namespace {

// The board's cards and faces, without what the rules of play do not read.
std::string Position(const Board& board) {
  std::string key;
  const auto add = [&key](const Pile& pile) {
    for (const PlacedCard& placed : pile)
      key += static_cast<char>(placed.card.cardID() * 2 + placed.faceUp + 1);
    key += '|';
  };
  for (const Pile& pile : board.tableaus)
    add(pile);
  for (const Pile& pile : board.foundations)
    add(pile);
  add(board.stock);
  add(board.waste);
  return key;
}

// Every move a player can make, none left out: the waste's top, any face-up column card with
// what lies on it and any foundation top onto any pile that takes it.
std::vector<Move> EveryMove(const Board& board) {
  std::vector<Move> moves;
  const auto offer = [&](PileRef from, std::size_t index) {
    const Pile& pile = board[from];
    const Card card = pile[index].card;
    const bool carries = index + 1 < pile.size();
    for (int f = 0; f < NUMBER_OF_FOUNDATIONS; ++f) {
      if (FoundationPile(f) != from &&
          FoundationAccepts(TopCard(board.foundations[f]), card, carries))
        moves.push_back({card, from, static_cast<std::uint8_t>(index), FoundationPile(f)});
    }
    for (int c = 0; c < NUMBER_OF_TABLEAUS; ++c) {
      if (TableauPile(c) != from && TableauAccepts(TopCard(board.tableaus[c]), card))
        moves.push_back({card, from, static_cast<std::uint8_t>(index), TableauPile(c)});
    }
  };
  if (!board.waste.empty())
    offer(kWastePile, board.waste.size() - 1);
  for (int c = 0; c < NUMBER_OF_TABLEAUS; ++c) {
    const Pile& column = board.tableaus[c];
    for (std::size_t i = 0; i < column.size(); ++i) {
      if (column[i].faceUp)
        offer(TableauPile(c), i);
    }
  }
  for (int f = 0; f < NUMBER_OF_FOUNDATIONS; ++f) {
    if (!board.foundations[f].empty())
      offer(FoundationPile(f), board.foundations[f].size() - 1);
  }
  return moves;
}

// Whether any sequence of moves and stock taps leads to a board that finishes itself: every
// board reachable, searched breadth first.
bool Winnable(const Board& start) {
  std::set<std::string> seen{Position(start)};
  std::deque<Board> open{start};
  while (!open.empty()) {
    const Board board = open.front();
    open.pop_front();
    if (FinishesItself(board))
      return true;
    std::vector<Board> next;
    for (const Move& move : EveryMove(board)) {
      next.push_back(board);
      Apply(next.back(), move);
    }
    next.push_back(board);
    TapStock(next.back());
    for (Board& after : next) {
      if (seen.insert(Position(after)).second)
        open.push_back(after);
    }
  }
  return false;
}

// Plays the line by the rules alone: each move must be one a player can make, and the board must
// finish itself at the end and not before.
void ExpectWinningLine(Board board, const std::vector<LineStep>& line) {
  for (std::size_t k = 0; k < line.size(); ++k) {
    ASSERT_FALSE(FinishesItself(board)) << "step " << k << " comes after the finish";
    if (line[k].tapStock) {
      TapStock(board);
      continue;
    }
    const std::vector<Move> moves = EveryMove(board);
    ASSERT_NE(std::find(moves.begin(), moves.end(), line[k].move), moves.end())
        << "step " << k << ": " << Name(line[k].move.card) << " cannot be played";
    Apply(board, line[k].move);
  }
  EXPECT_TRUE(FinishesItself(board));
}

// A small deal of the cards up to `ranks` of each suit: columns of 1..`columns` cards, the
// last face up, the rest in the stock.
Board SmallDeal(std::mt19937& random, int ranks, int columns) {
  std::vector<Card> cards;
  for (int suit = 0; suit < CARDS_COLORS; ++suit) {
    for (int rank = 1; rank <= ranks; ++rank)
      cards.push_back(Card::FromID(suit * CARDS_IN_COLOR + rank - 1));
  }
  std::shuffle(cards.begin(), cards.end(), random);
  Board board;
  std::size_t next = 0;
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r <= c; ++r)
      board.tableaus[c].push_back({cards[next++], r == c});
  }
  for (; next < cards.size(); ++next)
    board.stock.push_back({cards[next], false});
  return board;
}

// The solver against the search of every reachable board, on small deals of both verdicts, with
// the draw of three and of one: "unwinnable" must be a proof, and every line must win. The deals
// up to Four have runs long enough for the moves of a run off a face-up card and of a card down
// from its foundation to matter.
TEST(SolverTest, AgreesWithASearchOfEveryBoardOnSmallDeals) {
  struct Case {
    int ranks;
    int deals;
    int eachVerdictAtLeast;
  };
  std::mt19937 random(18);
  for (const Case& test : {Case{3, 100, 16}, Case{4, 24, 4}}) {
    SCOPED_TRACE(test.ranks);
    int won = 0;
    int lost = 0;
    for (int k = 0; k < test.deals; ++k) {
      Board board = SmallDeal(random, test.ranks, k % 2 == 0 ? 3 : 4);
      board.drawCount = k % 3 == 0 ? 1 : 3;
      const Solution solution = Solve(board);
      ASSERT_NE(solution.verdict, Verdict::unknown);
      const bool winnable = Winnable(board);
      ASSERT_EQ(solution.verdict == Verdict::won, winnable) << "deal " << k;
      if (winnable) {
        ++won;
        ExpectWinningLine(board, solution.line);
      } else {
        ++lost;
      }
    }
    EXPECT_GE(won, test.eachVerdictAtLeast);
    EXPECT_GE(lost, test.eachVerdictAtLeast);
  }
}

// A pile written as text: each card rank and suit, then a star for a face-down one (or a space).
Pile PileOf(const std::string& text) {
  Pile pile;
  const std::string ranks = "A23456789TJQK";
  const std::string suits = "CDHS";
  for (std::size_t at = 0; at + 1 < text.size(); at += 3) {
    const auto rank = static_cast<int>(ranks.find(text[at]));
    const auto suit = static_cast<int>(suits.find(text[at + 1]));
    pile.push_back({Card::FromID(suit * CARDS_IN_COLOR + rank), text[at + 2] != '*'});
  }
  return pile;
}

// A card on a foundation comes down onto a column for a card to be played onto it, and also, with
// nothing played onto it, to let the card under it out: here the Five of hearts (and the Four)
// must lie bare on a column while the Four (or the Three) comes down to take the black card that
// covers the last face-down one. Without a place for the Five the deal cannot be won.
TEST(SolverTest, FoundationCardsComeDownBareToLetTheOnesUnderThemOut) {
  struct Case {
    const char* name;
    std::vector<std::string> columns;
    Verdict verdict;
  };
  for (const Case& test : {
           Case{"one card", {"6S ", "5C ", "AS*3S "}, Verdict::won},
           Case{"two cards", {"6S ", "5C ", "4S ", "AS*2C "}, Verdict::won},
           Case{"no place for the top", {"5C ", "AS*3S "}, Verdict::unwinnable},
       }) {
    SCOPED_TRACE(test.name);
    Board board;
    for (std::size_t c = 0; c < test.columns.size(); ++c)
      board.tableaus[c] = PileOf(test.columns[c]);
    board.foundations[0] = PileOf("AH 2H 3H 4H 5H ");
    const Solution solution = Solve(board);
    EXPECT_EQ(solution.verdict, test.verdict);
    EXPECT_EQ(Winnable(board), test.verdict == Verdict::won);
    if (solution.verdict == Verdict::won)
      ExpectWinningLine(board, solution.line);
  }
}

// A card whose way to its foundation and both places in the columns are barred by cards under it
// can never leave, and the cards under it stay face down: shown at once, without a search. Barred
// too are a lower card of its suit under it, and a place in the stock that could only be played
// onto cards under it. With one way open the search decides, and every verdict agrees with the
// search of every board.
TEST(SolverTest, ACardBuriedOverEverythingItNeedsIsUnwinnableAtOnce) {
  struct Case {
    const char* name;
    std::vector<std::string> columns;
    std::string stock;
    Verdict verdict;
    bool searched;
  };
  const std::string hearts = "3H*2H*AH ";
  for (const Case& test : {
           Case{"buried", {"6S*6C*4H*5H*KD ", "", hearts}, "", Verdict::unwinnable, false},
           Case{"one place free", {"6S*4H*5H*KD ", "6C ", hearts}, "", Verdict::won, true},
           Case{"a lower card of its suit buried",
                {"6S*6C*3H*5H*KD ", "4H ", "2H*AH "},
                "",
                Verdict::unwinnable,
                false},
           Case{"its place in the stock, onto buried cards",
                {"7H*7D*6S*4H*5H*KD ", "", hearts},
                "6C ",
                Verdict::unwinnable,
                false},
           Case{"its place in the stock, onto a free card",
                {"6S*4H*5H*KD ", "7H ", hearts},
                "6C ",
                Verdict::won,
                true},
       }) {
    SCOPED_TRACE(test.name);
    Board board;
    for (std::size_t c = 0; c < test.columns.size(); ++c)
      board.tableaus[c] = PileOf(test.columns[c]);
    board.stock = PileOf(test.stock);
    for (PlacedCard& placed : board.stock)
      placed.faceUp = false;
    const Solution solution = Solve(board);
    EXPECT_EQ(solution.verdict, test.verdict);
    EXPECT_EQ(solution.nodes > 0, test.searched);
    EXPECT_EQ(Winnable(board), test.verdict == Verdict::won);
    if (solution.verdict == Verdict::won)
      ExpectWinningLine(board, solution.line);
  }
}

TEST(SolverTest, AFullDealIsWonWithALineThatPlaysByTheRules) {
  for (const std::uint64_t seed : {5u, 14u, 15u, 17u}) {
    const Board board = DealOfSeed(seed);
    const Solution solution = Solve(board);
    ASSERT_EQ(solution.verdict, Verdict::won) << "seed " << seed;
    ExpectWinningLine(board, solution.line);
  }
}

TEST(SolverTest, ABudgetSpentGivesUnknown) {
  const Board board = DealOfSeed(103);  // a long search
  const Solution byNodes = Solve(board, {10, std::nullopt});
  EXPECT_EQ(byNodes.verdict, Verdict::unknown);
  EXPECT_LE(byNodes.nodes, 11);
  EXPECT_TRUE(byNodes.line.empty());
  EXPECT_EQ(Solve(board, {std::nullopt, std::chrono::milliseconds(1)}).verdict, Verdict::unknown);
}

}  // namespace
}  // namespace klondike
