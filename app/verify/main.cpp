// brindle-verify: replays a recorded match headless and prints what it earned as one line of
// JSON; with --claim, says whether the claimed score is the one the recording earns.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/MatchVerifier.h"

int main(int argc, char** argv) {
  CLI::App app(
      "Replays a recorded match through the board, headless, and prints the score it earned, its\n"
      "moves, how it ended and the score's ledger as one line of JSON.",
      "brindle-verify");
  app.footer(
      "Exit status: 0 when replayed (and the claim is the score earned), 1 when the claim is not,\n"
      "2 for a recording that cannot be a real match or a bad command line.");
  std::string path;
  // Left empty when no claim is given, which keeps that case apart from a claim of 0.
  std::optional<std::int64_t> claim;
  app.add_option("RECORDING", path, "The match as the window recorded it")
      ->required()
      ->type_name("FILE");
  // The limits are those the arena server sets on a submitted score, so a score it accepts can
  // also be claimed here.
  app.add_option("--claim", claim, "The score the match claims")
      ->type_name("SCORE")
      ->transform(WholeNumbers(std::int64_t{-1000000000}, std::int64_t{1000000000},
                               "from -1000000000 to 1000000000"));
  // A returned stop ends the program with its own status, its message going to standard output
  // only for status 0. An empty result means that `path` and `claim` are filled in.
  if (const std::optional<CommandLineStop> stop =
          ParseCommandLine(app, std::vector<std::string>(argv + 1, argv + argc))) {
    std::fputs(stop->message.c_str(), stop->status == 0 ? stdout : stderr);
    return stop->status;
  }
  // Opened as binary so that the verifier gets the file's bytes as they are, with no line ending
  // translated on any platform.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "brindle-verify: cannot read the recording '%s'\n", path.c_str());
    return 2;
  }
  const Verification verification = VerifyRecording(file, claim);
  // Only status 2 is handled as an error. Status 1 still prints the report, so a caller with a
  // wrong claim also sees the score that was earned.
  if (verification.status == 2) {
    std::fprintf(stderr, "brindle-verify: %s: %s\n", path.c_str(), verification.error.c_str());
    return 2;
  }
  std::cout << verification.report << '\n';
  return verification.status;
}
