#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"

// The command line of the `brindle-sim` program.
struct SimOptions {
  ScenarioOptions scenario;
  std::string script;  // empty: standard input
  std::string record;  // write the run as the window records a match
};

struct ParsedSimOptions {
  std::optional<SimOptions> options;  // none: exit with `exitCode` after printing `message`
  std::string message;
  int exitCode = 0;
};

ParsedSimOptions ParseSimOptions(const std::vector<std::string>& args);
