#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "klondike/solver/Solver.h"

// The command line of the `brindle-solve` program.
struct SolveOptions {
  std::uint64_t from = 1;  // the first seed
  std::uint64_t count = 1;
  std::optional<std::string> matchCode;  // as written by the platform, when a code gave the seed
  std::string lineFile;                  // empty: no line is written
  klondike::SolveBudget budget{std::nullopt, std::chrono::milliseconds(10000)};
};

struct ParsedSolveOptions {
  std::optional<SolveOptions> options;  // none: exit with `exitCode` after printing `message`
  std::string message;
  int exitCode = 0;
};

ParsedSolveOptions ParseSolveOptions(const std::vector<std::string>& args);
