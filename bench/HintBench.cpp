// The hint search over everything, as the board runs it after every move for its dead-end test.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "assist/HintManager.h"
#include "bench/LineOfPlay.h"

static void BM_DeadEndSearch(benchmark::State& state) {
  std::ostringstream out;
  ScenarioRunner runner({}, out);
  if (!PlayTheLine(runner, state))
    return;
  for (auto _ : state)
    benchmark::DoNotOptimize(HintManager::HasAnyMove());
}
BENCHMARK(BM_DeadEndSearch)->Unit(benchmark::kMicrosecond);
