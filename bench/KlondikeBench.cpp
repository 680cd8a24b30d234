// The rules core's move searches on a board value, and the dead-end check as the board makes it
// from the live scene: read the piles into a value, then search.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <random>
#include <sstream>

#include "app/ScenarioRunner.h"
#include "bench/LineOfPlay.h"
#include "board/BoardManager.h"
#include "board/BoardValue.h"
#include "klondike/Deal.h"
#include "klondike/Moves.h"
#include "klondike/Play.h"
#include "platform/local/LocalTournament.h"

namespace {

// The mid-game board of the line of play, as a value.
std::optional<klondike::Board> MidGame(benchmark::State& state) {
  std::ostringstream out;
  ScenarioRunner runner({}, out);
  if (!PlayTheLine(runner, state))
    return std::nullopt;
  return ReadBoard(*BoardManager::instance());
}

// The dead-end test's longest search: a position with no move at all, and with cards left in
// the stock and the waste, every one of them a candidate. Of the dead ends that random play
// reaches from the first 100 match seeds' deals, the one with the most such cards.
std::optional<klondike::Board> DeadEnd() {
  std::optional<klondike::Board> deadEnd;
  const auto cardsLeft = [](const klondike::Board& board) {
    return board.stock.size() + board.waste.size();
  };
  for (std::uint64_t seed = 1; seed <= 100; ++seed) {
    klondike::Pool pool = klondike::CreationOrder();
    platform::LocalTournament tournament(seed);
    TournamentRandom random(tournament);
    klondike::ShuffleCards(pool, random);
    klondike::Board board = klondike::DealCards(pool, 3, klondike::ScoreType::normal);
    std::mt19937_64 play(seed);
    for (int move = 0; move < 1000 && klondike::HasAnyMove(board); ++move) {
      const klondike::MoveList moves = klondike::LegalMoves(board);
      if (moves.empty() || play() % 4 == 0)
        klondike::TapStock(board);
      else
        klondike::Apply(board, moves[play() % moves.size()]);
    }
    if (!klondike::HasAnyMove(board) && (!deadEnd || cardsLeft(board) > cardsLeft(*deadEnd)))
      deadEnd = board;
  }
  return deadEnd;
}

}  // namespace

static void BM_CoreLegalMoves(benchmark::State& state) {
  const std::optional<klondike::Board> board = MidGame(state);
  if (!board)
    return;
  for (auto _ : state)
    benchmark::DoNotOptimize(klondike::LegalMoves(*board));
  state.counters["moves"] = static_cast<double>(klondike::LegalMoves(*board).size());
}
BENCHMARK(BM_CoreLegalMoves)->Unit(benchmark::kNanosecond);

static void BM_CoreLegalMovesEverything(benchmark::State& state) {
  const std::optional<klondike::Board> board = MidGame(state);
  if (!board)
    return;
  for (auto _ : state)
    benchmark::DoNotOptimize(klondike::LegalMoves(*board, klondike::Search::everything));
  state.counters["moves"] =
      static_cast<double>(klondike::LegalMoves(*board, klondike::Search::everything).size());
}
BENCHMARK(BM_CoreLegalMovesEverything)->Unit(benchmark::kNanosecond);

// As the board asks after every move: it stops at the first move found.
static void BM_CoreDeadEndTest(benchmark::State& state) {
  const std::optional<klondike::Board> board = MidGame(state);
  if (!board)
    return;
  for (auto _ : state)
    benchmark::DoNotOptimize(klondike::HasAnyMove(*board));
}
BENCHMARK(BM_CoreDeadEndTest)->Unit(benchmark::kNanosecond);

static void BM_CoreDeadEndTestAtADeadEnd(benchmark::State& state) {
  const std::optional<klondike::Board> board = DeadEnd();
  if (!board) {
    state.SkipWithError("random play from the first 100 seeds reached no dead end");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(klondike::HasAnyMove(*board));
  state.counters["stock+waste"] = static_cast<double>(board->stock.size() + board->waste.size());
}
BENCHMARK(BM_CoreDeadEndTestAtADeadEnd)->Unit(benchmark::kNanosecond);

// The whole check from the scene, as the board makes it after a move: the piles read into a
// value, the piles a drag or a shake leaves out, then the dead-end test.
static void BM_SceneReadBoardAndDeadEndTest(benchmark::State& state) {
  std::ostringstream out;
  ScenarioRunner runner({}, out);
  if (!PlayTheLine(runner, state))
    return;
  const BoardManager& board = *BoardManager::instance();
  for (auto _ : state)
    benchmark::DoNotOptimize(HasAnyMove(board));
}
BENCHMARK(BM_SceneReadBoardAndDeadEndTest)->Unit(benchmark::kNanosecond);

static void BM_SceneReadBoard(benchmark::State& state) {
  std::ostringstream out;
  ScenarioRunner runner({}, out);
  if (!PlayTheLine(runner, state))
    return;
  const BoardManager& board = *BoardManager::instance();
  for (auto _ : state)
    benchmark::DoNotOptimize(ReadBoard(board));
}
BENCHMARK(BM_SceneReadBoard)->Unit(benchmark::kNanosecond);
