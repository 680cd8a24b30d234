// brindle-solve: decides whether the deals of match seeds can be won, and writes a winning line.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/SolveOptions.h"
#include "app/SolvedLine.h"
#include "klondike/solver/SeedDeal.h"
#include "klondike/solver/Solver.h"

namespace {

// `unknown` leaves the switch and shares the last return with values outside the enumeration. The
// switch has no default, so a compiler can warn of a verdict added later.
const char* VerdictName(klondike::Verdict verdict) {
  switch (verdict) {
    case klondike::Verdict::won:
      return "won";
    case klondike::Verdict::unwinnable:
      return "unwinnable";
    case klondike::Verdict::unknown:
      break;
  }
  return "unknown";
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedSolveOptions parsed =
      ParseSolveOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  const SolveOptions& options = *parsed.options;
  for (std::uint64_t k = 0; k < options.count; ++k) {
    // Seeds run upward from the first: from 7 with a count of 3 gives 7, 8 and 9.
    const std::uint64_t seed = options.from + k;
    const klondike::Board board = klondike::DealOfSeed(seed);
    // The clock starts after the deal is made, so the time printed is that of Solve alone.
    const auto start = std::chrono::steady_clock::now();
    const klondike::Solution solution = klondike::Solve(board, options.budget);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("{\"seed\":%llu,\"verdict\":\"%s\",\"nodes\":%lld,\"ms\":%.3f}\n",
                static_cast<unsigned long long>(seed), VerdictName(solution.verdict),
                static_cast<long long>(solution.nodes), ms);
    // Flushed for each seed, so that a reader on a pipe sees every result before the next search,
    // which may be long, begins.
    std::fflush(stdout);
    if (options.lineFile.empty())
      continue;
    // Asking for a line makes a verdict other than `won` end the run with status 1; without a line
    // file it is only printed.
    if (solution.verdict != klondike::Verdict::won) {
      std::fprintf(stderr, "brindle-solve: no winning line to write for seed %llu\n",
                   static_cast<unsigned long long>(seed));
      return 1;
    }
    const std::string first =
        options.matchCode ? "match " + *options.matchCode : "seed " + std::to_string(seed);
    std::ofstream file(options.lineFile, std::ios::binary | std::ios::trunc);
    file << SolvedLineScript(first, solution.line);
    // Closed before the check because buffered bytes may fail only when they are flushed. A failed
    // open or write also leaves the stream in error, so the one test below covers all three.
    file.close();
    if (!file) {
      std::fprintf(stderr, "brindle-solve: cannot write the line to '%s'\n",
                   options.lineFile.c_str());
      return 2;
    }
  }
  return 0;
}
