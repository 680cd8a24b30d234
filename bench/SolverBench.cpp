// The deal solver on the first 1,000 match seeds: the share of deals it shows winnable, the time
// to a verdict, and how many the budget leaves unknown. Run with --benchmark_filter=Figures for
// the figures alone; the deals are shared out over the machine's cores, each timed on its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <thread>
#include <vector>

#include "klondike/solver/SeedDeal.h"
#include "klondike/solver/Solver.h"

namespace {

struct Outcome {
  klondike::Verdict verdict = klondike::Verdict::unknown;
  double ms = 0;
  double cpuMs = 0;  // the thread's own time: what the deal costs on a machine not shared
  std::int64_t nodes = 0;
};

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::vector<Outcome> SolveSeeds(std::uint64_t from, int count, std::chrono::milliseconds budget) {
  std::vector<Outcome> outcomes(static_cast<std::size_t>(count));
  std::atomic<int> next{0};
  const auto work = [&] {
    for (int k = next++; k < count; k = next++) {
      const klondike::Board board = klondike::DealOfSeed(from + static_cast<std::uint64_t>(k));
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = ThreadCpuMs();
      const klondike::Solution solution = klondike::Solve(board, {std::nullopt, budget});
      const auto took = std::chrono::steady_clock::now() - start;
      outcomes[static_cast<std::size_t>(k)] = {
          solution.verdict, std::chrono::duration<double, std::milli>(took).count(),
          ThreadCpuMs() - cpuStart, solution.nodes};
    }
  };
  std::vector<std::thread> threads;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency() - 1);
  for (unsigned t = 0; t < cores; ++t)
    threads.emplace_back(work);
  for (std::thread& thread : threads)
    thread.join();
  return outcomes;
}

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[at];
}

// Seeds 1..range(0), with a budget of range(1) ms a deal.
void Figures(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::chrono::milliseconds budget(state.range(1));
  std::vector<Outcome> outcomes;
  for (auto _ : state)
    outcomes = SolveSeeds(1, count, budget);
  int won = 0;
  int unwinnable = 0;
  int decidedWithin1s = 0;
  std::vector<double> times;
  std::vector<double> cpuTimes;
  double nodes = 0;
  double cpuMs = 0;
  for (const Outcome& outcome : outcomes) {
    won += outcome.verdict == klondike::Verdict::won;
    unwinnable += outcome.verdict == klondike::Verdict::unwinnable;
    decidedWithin1s += outcome.verdict != klondike::Verdict::unknown && outcome.ms <= 1000;
    times.push_back(outcome.ms);
    cpuTimes.push_back(outcome.cpuMs);
    nodes += static_cast<double>(outcome.nodes);
    cpuMs += outcome.cpuMs;
  }
  state.counters["won%"] = 100.0 * won / count;
  state.counters["unwinnable%"] = 100.0 * unwinnable / count;
  state.counters["unknown"] = count - won - unwinnable;
  state.counters["undecided_at_1s"] = count - decidedWithin1s;
  state.counters["median_ms"] = Percentile(times, 0.5);
  state.counters["p95_ms"] = Percentile(times, 0.95);
  state.counters["median_cpu_ms"] = Percentile(cpuTimes, 0.5);
  state.counters["p95_cpu_ms"] = Percentile(cpuTimes, 0.95);
  state.counters["nodes"] = nodes;
  state.counters["nodes_per_cpu_ms"] = nodes / std::max(cpuMs, 1e-3);
}
BENCHMARK(Figures)
    ->Args({1000, 1000})
    ->Args({1000, 60000})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// One deal that is won at once, and one that takes a long search: the cost of a verdict.
void SolveOneDeal(benchmark::State& state) {
  const klondike::Board board = klondike::DealOfSeed(static_cast<std::uint64_t>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(klondike::Solve(board));
}
BENCHMARK(SolveOneDeal)->Arg(5)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace
