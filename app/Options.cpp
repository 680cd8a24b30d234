#include "app/Options.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

#include "app/Version.h"
#include "app/WholeNumbers.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "Usage: brindle [options]\n"
    "Klondike solitaire played as timed matches.\n"
    "\n"
    "  --help               show this help and exit\n"
    "  --version            show the version and exit\n"
    "  --data-dir DIR       where settings and scores are kept (default: the user's data folder)\n"
    "  --fps N              frames per second (default 60)\n"
    "  --seed N             the deal to play (default: a new one each start)\n"
    "  --record FILE        write the game as a brindle-sim script that replays it\n"
    "  --dump-on-exit FILE  write the board's state as JSON when the game ends\n"
    "  --screenshot FILE    render offscreen, save a PNG after --frames frames, and exit\n"
    "  --frames N           frames to run before the screenshot (default 1)\n"
    "  --script FILE        with --screenshot: play this brindle-sim script first instead\n"
    "\n"
    "Keys: Space draws from the stock, Ctrl+Z undoes, H shows a hint, N deals a new game,\n"
    "F11 switches full screen, Escape quits.\n";

ParsedOptions Fail(const std::string& why) {
  return {std::nullopt, "brindle: " + why + "\nTry 'brindle --help'.", 2};
}

}  // namespace

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::string(xdg) + "/brindle";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::string(home) + "/.local/share/brindle";
  }
  return ".brindle";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  Options options;
  bool framesGiven = false;
  constexpr const char* kWithValue[] = {"--data-dir",     "--fps",        "--seed",   "--record",
                                        "--dump-on-exit", "--screenshot", "--frames", "--script"};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h")
      return {std::nullopt, kUsage, 0};
    if (arg == "--version")
      return {std::nullopt, std::string("brindle ") + kBrindleVersion, 0};
    if (std::find(std::begin(kWithValue), std::end(kWithValue), arg) == std::end(kWithValue))
      return Fail("unknown option '" + arg + "'");
    if (i + 1 >= args.size())
      return Fail("option '" + arg + "' needs a value");
    const std::string& value = args[++i];
    if (arg == "--data-dir") {
      options.dataDir = value;
    } else if (arg == "--fps") {
      if (!ParseWhole(value, 1, 1000, options.fps)) {
        return Fail("--fps takes a whole number from 1 to 1000, not '" + value + "'");
      }
    } else if (arg == "--seed") {
      std::uint64_t seed = 0;
      if (!ParseWhole(value, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max(), seed))
        return Fail("--seed takes a whole number of 0 or more, not '" + value + "'");
      options.seed = seed;
    } else if (arg == "--record") {
      options.record = value;
    } else if (arg == "--dump-on-exit") {
      options.dumpOnExit = value;
    } else if (arg == "--script") {
      options.script = value;
    } else if (arg == "--screenshot") {
      options.screenshot = value;
    } else if (!ParseWhole(value, 1, 1000000, options.frames)) {
      return Fail("--frames takes a whole number of at least 1, not '" + value + "'");
    } else {
      framesGiven = true;
    }
  }
  if (framesGiven && options.screenshot.empty())
    return Fail("--frames goes with --screenshot");
  if (!options.script.empty() && options.screenshot.empty())
    return Fail("--script goes with --screenshot");
  if (framesGiven && !options.script.empty())
    return Fail("--frames and --script exclude each other");
  if (!options.screenshot.empty() && (!options.record.empty() || !options.dumpOnExit.empty()))
    return Fail("--record and --dump-on-exit go with the window, not --screenshot");
  if (!options.script.empty() && options.screenshot == options.script)
    return Fail("the screenshot would overwrite the script it plays");
  // A folder opens as if it were an empty file, which would play nothing and pass.
  if (std::error_code error; fs::is_directory(options.script, error))
    return Fail("the script '" + options.script + "' is a folder, not a file");
  // Found out now rather than when the game ends and the state is lost, as --record is.
  if (!options.dumpOnExit.empty()) {
    const fs::path folder = fs::path(options.dumpOnExit).parent_path();
    if (std::error_code error; !folder.empty() && !fs::is_directory(folder, error))
      return Fail("--dump-on-exit: the folder '" + folder.string() + "' does not exist");
  }
  if (options.dataDir.empty())
    options.dataDir = DefaultDataDir();
  return {options, "", 0};
}
