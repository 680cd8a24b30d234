// The undo history: one snapshot and its memory, a whole rewind in headless frames, and the
// history of a long game.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <sstream>
#include <string>
#include <vector>

#include "animation/AnimationQueueController.h"
#include "app/ScenarioRunner.h"
#include "undo/SaveManager.h"

namespace {

// Heap in use as the C library's allocator counts it: each block with its header and rounding,
// so a figure is what the structure really costs in memory.
std::size_t HeapInUse() {
  return mallinfo2().uordblks;
}

bool Run(ScenarioRunner& runner, benchmark::State& state, const std::string& line) {
  if (runner.Run(line))
    return true;
  state.SkipWithError(runner.Error().c_str());
  return false;
}

bool QueueIdle() {
  const AnimationQueueController& queue = *AnimationQueueController::instance();
  return queue.animationStatus == AnimationStatus::none && queue.actionQueue.empty() &&
         queue.cardsInMove() <= 0;
}

}  // namespace

// One snapshot of the dealt board of seed 1. The history is emptied now and then, untimed, so it
// does not grow without end; its own growth is timed, as it happens in a game.
static void BM_Save(benchmark::State& state) {
  std::ostringstream out;
  ScenarioRunner runner({}, out);
  if (!Run(runner, state, "settle"))
    return;
  SaveManager& saves = *SaveManager::instance();
  for (auto _ : state) {
    saves.Save();
    if (saves.SaveCount() == 1024) {
      state.PauseTiming();
      saves.saveList.clear();
      state.ResumeTiming();
    }
  }
  // With room left in the list, a snapshot's heap is its card map: buckets and 52 records. An
  // average over many, since the allocator hands a few freed blocks back uncounted.
  constexpr int kSnapshots = 256;
  saves.saveList.clear();
  saves.saveList.reserve(kSnapshots);
  const std::size_t before = HeapInUse();
  for (int i = 0; i < kSnapshots; ++i)
    saves.Save();
  const double heap = static_cast<double>(HeapInUse() - before) / kSnapshots;
  state.counters["heap_bytes"] = heap;
  state.counters["bytes"] = heap + sizeof(SaveState);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

// From the undo tap to the queue's release, for the last move of seed 1's game: a draw of three
// (flights into the stock, then the waste's new layout) and an Ace sent to a foundation (its
// flight back and the uncovered card's flip).
static void BM_UndoRewind(benchmark::State& state, const std::string& move) {
  std::ostringstream out;
  ScenarioRunner runner({}, out);
  if (!Run(runner, state, "settle"))
    return;
  platform::HeadlessLoop loop(runner.GetEngine());
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!Run(runner, state, move) || !Run(runner, state, "settle"))
      return;
    state.ResumeTiming();
    if (!Run(runner, state, "button undo"))
      return;
    frames = 1;
    for (; !QueueIdle() && frames < 600; ++frames)
      loop.Step();
    state.PauseTiming();
    if (!Run(runner, state, "settle"))
      return;
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK_CAPTURE(BM_UndoRewind, draw_of_three, std::string("tap-stock"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UndoRewind, ace_to_foundation, std::string("drag diamonds_Ace Foundation0"))
    ->Unit(benchmark::kMillisecond);

// Three hundred taps on the stock, each a move with its snapshot (draws and recyclings; normal
// scoring never runs out of passes), and the history they leave.
static void BM_GameOf300Moves(benchmark::State& state) {
  constexpr int kMoves = 300;
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream out;
    ScenarioRunner runner({}, out);
    if (!Run(runner, state, "settle"))
      return;
    for (int move = 0; move < kMoves; ++move) {
      if (!Run(runner, state, "tap-stock") || !Run(runner, state, "settle"))
        return;
    }
    const std::vector<SaveState>& history = SaveManager::instance()->saveList;
    if (history.size() != kMoves) {
      state.SkipWithError("a tap left no snapshot");
      return;
    }
    // A copy holds what the list holds: a record per move and each record's card map.
    const std::size_t before = HeapInUse();
    const std::vector<SaveState> copy = history;
    bytes = HeapInUse() - before;
    benchmark::DoNotOptimize(copy.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["bytes_per_move"] = static_cast<double>(bytes) / kMoves;
}
BENCHMARK(BM_GameOf300Moves)->Iterations(1)->Unit(benchmark::kMillisecond);
