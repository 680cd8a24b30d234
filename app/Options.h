#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/local/MatchCode.h"

// The command line of the `brindle` program.
struct Options {
  std::string dataDir;  // empty: the user's data folder
  int fps = 60;
  std::optional<std::uint64_t> seed;          // a practice match of this deal, at once
  std::optional<platform::MatchTerms> match;  // the match of a code, at once
  // Neither: the game starts at its title menu, and the platform's lobby starts the match.
  std::string record;      // write the game as a brindle-sim script here
  std::string dumpOnExit;  // write the board's state JSON here at exit
  std::string screenshot;  // render offscreen, save here, exit
  int frames = 1;          // frames before the screenshot
  std::string script;      // or a brindle-sim script to play before it
  bool boot = false;       // the script starts at the boot scene, its records in --data-dir
  std::string server;      // the tournament server's base address; "" plays on the embedded one
  bool verbose = false;    // every log line on the terminal, not only warnings and errors
};

struct ParsedOptions {
  std::optional<Options> options;  // none: exit with `exitCode` after printing `message`
  std::string message;
  int exitCode = 0;
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string DefaultDataDir();
