#include <gtest/gtest.h>

#include <string>

#include "app/SolvedLine.h"
#include "board/BoardManager.h"
#include "board/BoardValue.h"
#include "klondike/solver/SeedDeal.h"
#include "klondike/solver/Solver.h"
#include "tests/app/SimScript.h"

namespace {

// The scene deals what the solver solves: the board value read from the real scene after the
// deal is the solver's deal of the same seed.
TEST(SolvedLineTest, TheSceneDealsTheSeedsDeal) {
  for (const std::uint64_t seed : {1u, 2u, 77u, 4'000'000'000u}) {
    std::ostringstream out;
    ScenarioOptions options;
    options.seed = seed;
    ScenarioRunner runner(options, out);
    ASSERT_TRUE(runner.Run("settle")) << runner.Error();
    klondike::Board scene = ReadBoard(*BoardManager::instance());
    scene.lastCardAbove = {};
    EXPECT_EQ(scene, klondike::DealOfSeed(seed)) << "seed " << seed;
  }
}

// Every winning line, played as a script on the real board scene headless, ends in a won game
// within the match's countdown. A node budget, not a clock, picks the deals, so every build plays
// the same ones.
TEST(SolvedLineTest, WinningLinesWinTheRealBoard) {
  int played = 0;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    const klondike::Solution solution =
        klondike::Solve(klondike::DealOfSeed(seed), {20'000, std::nullopt});
    if (solution.verdict != klondike::Verdict::won)
      continue;
    ++played;
    const Outcome outcome =
        RunScript(SolvedLineScript("seed " + std::to_string(seed), solution.line));
    ASSERT_EQ(outcome.status, 0) << "seed " << seed << ": " << outcome.error;
    ASSERT_FALSE(outcome.dumps.empty());
    EXPECT_EQ(Between(outcome.dumps.back(), "\"isGameWon\":", ","), "true") << "seed " << seed;
  }
  EXPECT_GE(played, 15);
}

}  // namespace
