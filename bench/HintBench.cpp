// The hint search over everything, as the board runs it after every move for its dead-end test.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "assist/HintManager.h"

namespace {

// Ten moves into the seed-1 game: three cards on the foundations, runs on three columns, nine
// cards drawn to the waste and fifteen left in the stock.
constexpr const char* kLineOfPlay[] = {
    "settle", "tap diamonds_Ace",
    "settle", "drag spades_Six Tableau0",
    "settle", "tap clubs_Ace",
    "settle", "drag hearts_Five Tableau0",
    "settle", "tap-stock",
    "settle", "tap-stock",
    "settle", "drag clubs_Queen Tableau2",
    "settle", "drag clubs_Eight Tableau5",
    "settle", "tap clubs_Two",
    "settle", "tap-stock",
    "settle",
};

}  // namespace

static void BM_DeadEndSearch(benchmark::State& state) {
  std::ostringstream out;
  ScenarioRunner runner({}, out);
  for (const char* line : kLineOfPlay) {
    if (!runner.Run(line)) {
      state.SkipWithError(runner.Error().c_str());
      return;
    }
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(HintManager::HasAnyMove());
}
BENCHMARK(BM_DeadEndSearch)->Unit(benchmark::kMicrosecond);
