#pragma once

#include <benchmark/benchmark.h>

#include "app/ScenarioRunner.h"

// Ten moves into the seed-1 game, the mid-game board the dead-end benchmarks measure on: three
// cards on the foundations, runs on three columns, nine cards drawn to the waste and fifteen left
// in the stock.
inline constexpr const char* kLineOfPlay[] = {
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

// Plays the line on `runner`; false, with the benchmark skipped, when a line fails.
inline bool PlayTheLine(ScenarioRunner& runner, benchmark::State& state) {
  for (const char* line : kLineOfPlay) {
    if (!runner.Run(line)) {
      state.SkipWithError(runner.Error().c_str());
      return false;
    }
  }
  return true;
}
