// One whole move of the headless board: from the finger's press on a card, through the drop, the
// landing, the uncovered card's flip and the autocomplete check at the drag's end, to the frame
// the queue is idle and the card lies laid out in its new pile.
#include <benchmark/benchmark.h>

#include <optional>
#include <sstream>
#include <string>

#include "animation/AnimationQueueController.h"
#include "animation/Messages.h"
#include "app/BoardProbe.h"
#include "app/ScenarioRunner.h"
#include "board/BoardManager.h"
#include "board/BoardValue.h"
#include "board/Card.h"
#include "board/Tableau.h"
#include "klondike/Rules.h"
#include "platform/Engine.h"

using platform::Vec2;

namespace {

bool Run(ScenarioRunner& runner, benchmark::State& state, const std::string& line) {
  if (runner.Run(line))
    return true;
  state.SkipWithError(runner.Error().c_str());
  return false;
}

struct Move {
  std::string card;
  std::string pile;
};

// A column's top card, face up.
const Card* TopOf(const Tableau* column) {
  const std::vector<Card*> cards = BoardProbe::CardsOf(column->GetNode());
  return cards.empty() || cards.back()->isReversed() ? nullptr : cards.back();
}

// The first move of the dealt board from one column's top onto another's: a card of the other
// colour and one rank lower.
std::optional<Move> ColumnToColumn() {
  const BoardManager& board = *BoardManager::instance();
  for (const Tableau* from : board.tableaus) {
    for (const Tableau* to : board.tableaus) {
      const Card* moving = TopOf(from);
      const Card* under = TopOf(to);
      if (moving != nullptr && under != nullptr &&
          klondike::TableauAccepts(ReadCard(*under), ReadCard(*moving))) {
        return Move{moving->GetNode().name, to->GetNode().name};
      }
    }
  }
  return std::nullopt;
}

// The move has ended: nothing queued or running, and the card laid out in its pile.
bool Landed(const Card& card, const platform::Node& pile) {
  const AnimationQueueController& queue = *AnimationQueueController::instance();
  return queue.animationStatus == AnimationStatus::none && queue.actionQueue.empty() &&
         queue.cardsInMove() <= 0 && card.GetNode().Parent() == &pile &&
         !card.IsInvoking(msg::RefreshThisZone);
}

// Times the move from a settled board, then undoes it untimed so that every iteration plays the
// same move. The finger's path is worked out before the clock runs: the press on the card, three
// steps to the pile's drop point, the release, one frame each.
void TimeMove(benchmark::State& state, ScenarioRunner& runner, const Move& move) {
  platform::Engine& engine = runner.GetEngine();
  platform::HeadlessLoop loop(engine);
  constexpr int kSteps = 3;
  constexpr int kFrameLimit = 600;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const BoardProbe board(engine);
    const Card& card = *board.FindCard(move.card);
    const platform::Node& pile = *board.Pile(move.pile);
    const std::optional<Vec2> from = board.VisiblePoint(card.GetNode());
    if (!from) {
      state.SkipWithError(("nothing of " + move.card + " in sight").c_str());
      return;
    }
    const Vec2 to = board.DropPoint(pile);
    state.ResumeTiming();

    engine.input.PointerDown(*from);
    loop.Step();
    for (int k = 1; k <= kSteps; ++k) {
      const float t = static_cast<float>(k) / kSteps;
      engine.input.PointerMove(
          {platform::Lerp(from->x, to.x, t), platform::Lerp(from->y, to.y, t)});
      loop.Step();
    }
    engine.input.PointerUp(to);
    loop.Step();
    frames = kSteps + 2;
    for (; !Landed(card, pile) && frames < kFrameLimit; ++frames)
      loop.Step();

    state.PauseTiming();
    if (card.GetNode().Parent() != &pile) {
      state.SkipWithError((move.card + " did not land on " + move.pile).c_str());
      return;
    }
    if (!Run(runner, state, "settle") || !Run(runner, state, "button undo") ||
        !Run(runner, state, "settle"))
      return;
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}

}  // namespace

// The first seed whose deal offers a move from column to column, that move.
static void BM_MoveColumnToColumn(benchmark::State& state) {
  for (std::uint64_t seed = 1; seed <= 100; ++seed) {
    std::ostringstream out;
    ScenarioOptions options;
    options.seed = seed;
    ScenarioRunner runner(options, out);
    if (!Run(runner, state, "settle"))
      return;
    if (const std::optional<Move> move = ColumnToColumn()) {
      state.SetLabel("seed " + std::to_string(seed) + ": " + move->card + " to " + move->pile);
      TimeMove(state, runner, *move);
      return;
    }
  }
  state.SkipWithError("no deal of the first 100 seeds offers a move from column to column");
}
BENCHMARK(BM_MoveColumnToColumn)->Unit(benchmark::kMillisecond);

// Seed 1's diamonds_Ace from its column's top to a foundation.
static void BM_MoveAceToFoundation(benchmark::State& state) {
  std::ostringstream out;
  ScenarioRunner runner({}, out);
  if (!Run(runner, state, "settle"))
    return;
  TimeMove(state, runner, {"diamonds_Ace", "Foundation0"});
}
BENCHMARK(BM_MoveAceToFoundation)->Unit(benchmark::kMillisecond);
