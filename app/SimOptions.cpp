#include "app/SimOptions.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

#include "app/WholeNumbers.h"

namespace {

constexpr const char* kUsage =
    "Usage: brindle-sim [--seed N | --random-zero] [--fps F] [--size WxH] [--data-dir DIR] "
    "[SCRIPT]\n"
    "Plays a script of player actions on the board, headless, and prints each `dump` as a line\n"
    "of JSON. The script is read from SCRIPT, or from standard input.\n"
    "\n"
    "  --help           show this help and exit\n"
    "  --seed N         the match seed the deal is drawn from (default 1)\n"
    "  --random-zero    every random value 0, for a known shuffle\n"
    "  --fps F          frames of 1/F s (default 60)\n"
    "  --size WxH       the screen in pixels (default 1080x1920)\n"
    "  --data-dir DIR   keep the player's store in DIR (default: in memory, nothing is kept)\n"
    "\n"
    "Exit status: 0, or 2 for a bad command line or script line.\n";

ParsedSimOptions Fail(const std::string& why) {
  return {std::nullopt, "brindle-sim: " + why + "\nTry 'brindle-sim --help'.", 2};
}

}  // namespace

ParsedSimOptions ParseSimOptions(const std::vector<std::string>& args) {
  SimOptions options;
  bool seedGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h")
      return {std::nullopt, kUsage, 0};
    if (arg == "--random-zero") {
      options.scenario.randomZero = true;
      continue;
    }
    if (arg.empty() || arg[0] != '-') {
      if (!options.script.empty())
        return Fail("one script at most, not both '" + options.script + "' and '" + arg + "'");
      options.script = arg;
      continue;
    }
    if (arg != "--seed" && arg != "--fps" && arg != "--size" && arg != "--data-dir")
      return Fail("unknown option '" + arg + "'");
    if (i + 1 >= args.size())
      return Fail("option '" + arg + "' needs a value");
    const std::string& value = args[++i];
    if (arg == "--seed") {
      if (!ParseWhole(value, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max(),
                      options.scenario.seed))
        return Fail("--seed takes a whole number of 0 or more, not '" + value + "'");
      seedGiven = true;
    } else if (arg == "--fps") {
      if (!ParseWhole(value, 1, 1000, options.scenario.fps))
        return Fail("--fps takes a whole number from 1 to 1000, not '" + value + "'");
    } else if (arg == "--size") {
      if (!ParseSize(value, options.scenario.width, options.scenario.height))
        return Fail("--size takes WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(kMaxPixels) +
                    ", not '" + value + "'");
    } else {
      if (value.empty())
        return Fail("--data-dir needs a folder");
      options.scenario.dataDir = value;
    }
  }
  if (seedGiven && options.scenario.randomZero)
    return Fail("--seed and --random-zero exclude each other");
  // A folder opens as if it were an empty file, which would run nothing and pass.
  if (std::error_code error; std::filesystem::is_directory(options.script, error))
    return Fail("the script '" + options.script + "' is a folder, not a file");
  return {options, "", 0};
}
