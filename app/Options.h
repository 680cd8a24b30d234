#pragma once

#include <optional>
#include <string>
#include <vector>

// The command line of the `brindle` program.
struct Options {
  std::string dataDir;  // empty: the user's data folder
  int fps = 60;
  std::string screenshot;  // render offscreen after `frames` frames, save here, exit
  int frames = 1;
};

struct ParsedOptions {
  std::optional<Options> options;  // none: exit with `exitCode` after printing `message`
  std::string message;
  int exitCode = 0;
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string DefaultDataDir();
