/*
 * Solves a seed's deal under a limit on nodes but not on time, and turns the verdict into an
 * optional bool.
 */
#include "app/WinnableCheck.h"

#include "klondike/solver/SeedDeal.h"
#include "klondike/solver/Solver.h"

std::optional<bool> WinnableSeed(std::uint32_t seed) {
  const klondike::Solution solution =
      klondike::Solve(klondike::DealOfSeed(seed), {kWinnableCheckNodes, std::nullopt});
  if (solution.verdict == klondike::Verdict::unknown)
    return std::nullopt;
  return solution.verdict == klondike::Verdict::won;
}
