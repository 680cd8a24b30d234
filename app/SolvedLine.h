#pragma once

#include <string>
#include <vector>

#include "klondike/solver/Solver.h"

// A winning line as a brindle-sim script: `first` (the `seed N` or `match CODE` line that deals
// the board), then each action followed by `settle`, then the wait for the game to finish itself
// and a `dump` of the won board.
std::string SolvedLineScript(const std::string& first, const std::vector<klondike::LineStep>& line);
