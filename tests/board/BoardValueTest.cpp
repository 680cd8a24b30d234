// Seeded games played through the real board scene, headless: after every move has settled, the
// rules core reading the scene's board must find the moves the hint search finds, in its order,
// and the same answer to the dead-end test; and the core's own replay of the game, from its own
// deal of the match seed, must be the board the scene shows.
//
// BRINDLE_CORE_SEED (the first seed), BRINDLE_CORE_GAMES and BRINDLE_CORE_MOVES (per game) size
// a run: BRINDLE_CORE_GAMES=200 build/release/tests/board_BoardValueTest plays 200 games.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <queue>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/BoardProbe.h"
#include "app/ScenarioRunner.h"
#include "assist/HintManager.h"
#include "board/BoardManager.h"
#include "board/BoardValue.h"
#include "board/Card.h"
#include "board/Foundation.h"
#include "board/Tableau.h"
#include "klondike/Deal.h"
#include "klondike/Moves.h"
#include "klondike/Play.h"
#include "platform/local/LocalTournament.h"
#include "scoring/MatchStatistics.h"
#include "tests/klondike/KlondikeText.h"

namespace {

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

std::string PileName(const BoardManager& board, klondike::PileRef pile) {
  if (pile.kind == klondike::PileKind::tableau)
    return board.tableaus[pile.index]->GetNode().name;
  return board.foundations[pile.index]->GetNode().name;
}

// A move as both searches can say it: the card, the pile it goes to, "+" when the cards on it
// go along.
std::vector<std::string> Said(std::queue<HintManager::HintMove> moves) {
  std::vector<std::string> out;
  for (; !moves.empty(); moves.pop()) {
    const HintManager::HintMove& move = moves.front();
    const platform::Node* pile = move.destParent;
    if (pile != nullptr && pile->GetComponent<Card>() != nullptr)
      pile = pile->Parent();
    out.push_back((move.card != nullptr ? move.card->GetNode().name : "none") + ">" +
                  (pile != nullptr ? pile->name : "none") + (move.parentCardsBelow ? "+" : ""));
  }
  return out;
}

std::vector<std::string> Said(const BoardManager& board, const klondike::MoveList& moves) {
  std::vector<std::string> out;
  for (const klondike::Move& move : moves) {
    out.push_back(klondike::Name(move.card) + ">" + PileName(board, move.to) +
                  (move.to.kind == klondike::PileKind::tableau ? "+" : ""));
  }
  return out;
}

class CoreGame {
 public:
  explicit CoreGame(std::uint64_t seed)
      : seed_(seed), runner_(Options(seed), out_), random_(seed) {}

  // Until the moves are done, the game is stuck or finishes itself, or the core and the scene
  // part.
  testing::AssertionResult Play(int moves) {
    if (testing::AssertionResult ran = Run("settle"); !ran)
      return ran;
    klondike::Pool pool = klondike::CreationOrder();
    platform::LocalTournament tournament(seed_);
    TournamentRandom random(tournament);
    klondike::ShuffleCards(pool, random);
    core_ = klondike::DealCards(pool, 3, klondike::ScoreType::normal);
    // Every fourth game in Vegas scoring, switched on as its control would.
    if (seed_ % 4 == 0) {
      MatchStatistics::instance()->OnVegasScoreToggleSetting(true);
      core_.scoreType = klondike::ScoreType::vegas;
    }
    for (int move = 0; move < moves; ++move) {
      if (testing::AssertionResult same = SameBoard(); !same)
        return same;
      if (testing::AssertionResult same = SameMoves(); !same)
        return same;
      const klondike::MoveList legal = klondike::LegalMoves(core_);
      if (legal.empty() && core_.stock.empty() && core_.waste.empty())
        return testing::AssertionSuccess() << "stuck after " << move << " moves";
      testing::AssertionResult played =
          legal.empty() || Chance(0.25) ? TapStock() : PlayMove(Pick(legal));
      if (!played)
        return played;
      const BoardManager& board = *BoardManager::instance();
      if (board.tableauCardsExposed || board.isGameWon)
        return testing::AssertionSuccess() << "finished itself after " << move << " moves";
    }
    if (testing::AssertionResult same = SameBoard(); !same)
      return same;
    std::size_t founded = 0;
    for (const klondike::Pile& foundation : core_.foundations)
      founded += foundation.size();
    return testing::AssertionSuccess()
           << moves << " moves, " << founded << " cards on the foundations";
  }

 private:
  static ScenarioOptions Options(std::uint64_t seed) {
    ScenarioOptions options;
    options.seed = seed;
    return options;
  }

  testing::AssertionResult Run(const std::string& line) {
    script_ += line + "\n";
    if (runner_.Run(line))
      return testing::AssertionSuccess();
    return Failure() << runner_.Error();
  }

  testing::AssertionResult TapStock() {
    if (testing::AssertionResult ran = Run("tap-stock"); !ran)
      return ran;
    klondike::TapStock(core_);
    return Run("settle");
  }

  testing::AssertionResult PlayMove(const klondike::Move& move) {
    const BoardManager& board = *BoardManager::instance();
    if (testing::AssertionResult ran =
            Run("drag " + klondike::Name(move.card) + " " + PileName(board, move.to));
        !ran)
      return ran;
    klondike::Apply(core_, move);
    return Run("settle");
  }

  // Mostly a move that takes the game on (to a foundation, off the waste, or uncovering a card),
  // as a player plays; moves to and fro would go nowhere.
  klondike::Move Pick(const klondike::MoveList& legal) {
    std::vector<klondike::Move> gaining;
    for (const klondike::Move& move : legal) {
      if (move.to.kind == klondike::PileKind::foundation ||
          move.from.kind == klondike::PileKind::waste ||
          (move.index > 0 && !core_[move.from][move.index - 1u].faceUp))
        gaining.push_back(move);
    }
    if (!gaining.empty() && Chance(0.8))
      return gaining[Below(gaining.size())];
    return legal[Below(legal.size())];
  }

  testing::AssertionResult SameBoard() {
    const klondike::Board read = ReadBoard(*BoardManager::instance());
    if (read == core_)
      return testing::AssertionSuccess();
    return Failure() << "the scene shows" << testing::PrintToString(read) << "the core's replay has"
                     << testing::PrintToString(core_);
  }

  testing::AssertionResult SameMoves() {
    const BoardManager& board = *BoardManager::instance();
    HintManager& hints = *HintManager::instance();
    const klondike::Board read = ReadBoard(board);
    for (const klondike::Search search : {klondike::Search::hint, klondike::Search::everything}) {
      hints.SearchForPossibilitiesOfMove(search == klondike::Search::everything);
      const std::vector<std::string> scene = Said(hints.hintMoves);
      const std::vector<std::string> core = Said(board, klondike::LegalMoves(read, search));
      if (scene != core) {
        return Failure() << (search == klondike::Search::hint ? "hint" : "everything")
                         << " search: the scene finds " << testing::PrintToString(scene)
                         << ", the core " << testing::PrintToString(core) << " on"
                         << testing::PrintToString(read);
      }
    }
    if (klondike::HasAnyMove(read) != HintManager::HasAnyMove())
      return Failure() << "the dead-end tests disagree on" << testing::PrintToString(read);
    return testing::AssertionSuccess();
  }

  testing::AssertionResult Failure() const {
    return testing::AssertionFailure()
           << "seed " << seed_ << ", replay with brindle-sim --seed " << seed_ << " <<'EOF'\n"
           << script_ << "EOF\n";
  }

  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  std::size_t Below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }

  std::uint64_t seed_;
  std::ostringstream out_;
  ScenarioRunner runner_;
  std::mt19937_64 random_;
  klondike::Board core_;
  std::string script_;
};

TEST(BoardValueTest, TheCoreFindsTheScenesMovesAndReplaysItsGames) {
  const std::uint64_t first = FromEnvironment("BRINDLE_CORE_SEED", 1);
  const std::uint64_t games = FromEnvironment("BRINDLE_CORE_GAMES", 4);
  const int moves = static_cast<int>(FromEnvironment("BRINDLE_CORE_MOVES", 300));
  for (std::uint64_t seed = first; seed < first + games; ++seed) {
    const testing::AssertionResult played = CoreGame(seed).Play(moves);
    EXPECT_TRUE(played);
    std::cout << "seed " << seed << ": " << played.message() << "\n";
  }
}

// A card that shakes after a refused tap carries the cards lying on it for a moment; the board
// reads the same meanwhile, the run in its place.
TEST(BoardValueTest, ARunHeldByAShakingCardIsReadWhereItLies) {
  std::ostringstream out;
  ScenarioRunner runner({}, out);
  for (const char* line :
       {"settle", "tap diamonds_Ace", "settle", "drag spades_Six Tableau0", "settle"}) {
    ASSERT_TRUE(runner.Run(line)) << runner.Error();
  }
  const klondike::Board before = ReadBoard(*BoardManager::instance());
  ASSERT_EQ(klondike::text::Describe(before.tableaus[0]), "7h 6s");
  ASSERT_TRUE(runner.Run("tap hearts_Seven")) << runner.Error();
  ASSERT_TRUE(runner.Run("frames 2")) << runner.Error();
  ASSERT_EQ(BoardProbe(runner.GetEngine()).FindCard("hearts_Seven")->GetNode().ChildCount(), 1)
      << "hearts_Seven shakes with spades_Six on it";
  EXPECT_EQ(ReadBoard(*BoardManager::instance()), before);
}

}  // namespace
