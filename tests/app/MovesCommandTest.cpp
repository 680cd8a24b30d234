#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "app/ScenarioRunner.h"
#include "assist/HintManager.h"

namespace {

// The real board on the seed-1 deal, settled: the column tops hearts_Seven, diamonds_Ace,
// spades_Six, hearts_Five, clubs_Jack, clubs_Queen and clubs_Eight, and clubs_Four first in the
// stock. One lives at a time, as the runner does.
class Board {
 public:
  Board() { EXPECT_EQ(Output("settle"), ""); }

  // What the lines print.
  std::string Output(std::string_view lines) {
    out_.str("");
    std::istringstream script{std::string(lines)};
    EXPECT_EQ(runner_.RunScript(script), 0) << runner_.Error();
    return out_.str();
  }
  ScenarioRunner& Runner() { return runner_; }

 private:
  std::ostringstream out_;
  ScenarioRunner runner_{ScenarioOptions{}, out_};
};

std::string Move(std::string_view card, std::string_view dest, bool carried) {
  return "{\"card\":\"" + std::string(card) + "\",\"dest\":\"" + std::string(dest) +
         "\",\"carried\":" + (carried ? "true" : "false") + ",\"element\":null}";
}

const std::string kAceMoves = Move("diamonds_Ace", "Foundation0", false) + "," +
                              Move("diamonds_Ace", "Foundation1", false) + "," +
                              Move("diamonds_Ace", "Foundation2", false) + "," +
                              Move("diamonds_Ace", "Foundation3", false);
const std::string kColumnMoves = Move("hearts_Seven", "clubs_Eight", true) + "," +
                                 Move("spades_Six", "hearts_Seven", true) + "," +
                                 Move("hearts_Five", "spades_Six", true);

TEST(MovesCommandTest, ListsTheSearchInQueueOrder) {
  Board board;
  // Foundation moves before column moves; a card onto a column carries the cards on it.
  EXPECT_EQ(board.Output("moves"), "[" + kAceMoves + "," + kColumnMoves + "]\n");
  // Every stock card too, foundation moves first, ahead of the board's own moves.
  EXPECT_EQ(board.Output("moves all"), "[" + Move("spades_Ace", "Foundation0", false) + "," +
                                           Move("spades_Ace", "Foundation1", false) + "," +
                                           Move("spades_Ace", "Foundation2", false) + "," +
                                           Move("spades_Ace", "Foundation3", false) + "," +
                                           Move("clubs_Four", "hearts_Five", true) + "," +
                                           Move("diamonds_Ten", "clubs_Jack", true) + "," +
                                           Move("diamonds_Five", "spades_Six", true) + "," +
                                           Move("diamonds_Jack", "clubs_Queen", true) + "," +
                                           Move("hearts_Ten", "clubs_Jack", true) + "," +
                                           kAceMoves + "," + kColumnMoves + "]\n");
}

TEST(MovesCommandTest, RefusesAWrongArgument) {
  Board board;
  EXPECT_FALSE(board.Runner().Run("moves some"));
  EXPECT_EQ(board.Runner().Error(), "line 2: unknown argument \"some\"; usage: moves [all]");
  EXPECT_FALSE(board.Runner().Run("moves all now"));
  EXPECT_EQ(board.Runner().Error(), "line 3: wrong number of arguments; usage: moves [all]");
}

// A run with `moves` between its lines dumps what the same run without them dumps, also while a
// hint is in flight: the hint goes on with its own moves.
TEST(MovesCommandTest, ChangesNothingInTheGame) {
  const auto play = [](bool withMoves) {
    Board board;
    const std::string probe = withMoves ? "moves\nmoves all\n" : "";
    std::string dumps = board.Output("dump\n" + probe + "dump\ntap-stock\nsettle\n" + probe);
    HintManager::instance()->TryHint();
    for (int i = 0; i < 8; ++i)
      dumps += board.Output("frames 5\n" + probe + "dump");
    return dumps + board.Output("settle\n" + probe + "dump");
  };
  const std::string plain = play(false);
  std::string probed = play(true);
  // Only the `moves` lines themselves are new.
  std::string kept;
  std::istringstream lines(probed);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("["))
      kept += line + "\n";
  }
  EXPECT_EQ(kept, plain);
  // The hint did fly a card while the search was asked.
  EXPECT_NE(plain.find("\"inFlight\":[\""), std::string::npos);
}

}  // namespace
