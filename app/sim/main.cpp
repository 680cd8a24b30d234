// brindle-sim: plays a script of player actions on the board scene, headless, and prints each
// `dump` as a line of JSON on standard output.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"
#include "app/SimOptions.h"

int main(int argc, char** argv) {
  const ParsedSimOptions parsed = ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
  // An empty `options` ends the run here. The message goes to standard output for exit code 0 and
  // to standard error otherwise, so piped JSON is never mixed with an error text.
  if (!parsed.options) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  const SimOptions& options = *parsed.options;
  std::ifstream file;
  if (!options.script.empty()) {
    file.open(options.script);
    if (!file) {
      std::fprintf(stderr, "brindle-sim: cannot read the script '%s'\n", options.script.c_str());
      return 2;
    }
  }
  // A reference, since streams cannot be copied; `file` sits at function scope so that it is still
  // open while the script runs.
  std::istream& script = options.script.empty() ? std::cin : file;
  ScenarioRunner runner(options.scenario, std::cout);
  std::ofstream recording;
  if (!options.record.empty()) {
    recording.open(options.record, std::ios::out | std::ios::trunc);
    if (!recording) {
      std::fprintf(stderr, "brindle-sim: cannot write the recording '%s'\n",
                   options.record.c_str());
      return 2;
    }
    runner.RecordTo(recording);
  }
  const int status = runner.RunScript(script);
  // Flushed before the error is printed, so that where both streams go to one terminal the dumps
  // come ahead of the message.
  std::cout.flush();
  if (status != 0) {
    // The script's name is put before the error only when there is one; a script from standard
    // input has none.
    const std::string where = options.script.empty() ? "" : options.script + ": ";
    std::fprintf(stderr, "brindle-sim: %s%s\n", where.c_str(), runner.Error().c_str());
  }
  return status;
}
