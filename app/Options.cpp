#include "app/Options.h"

#include <charconv>
#include <cstdlib>

#include "app/Version.h"

namespace {

constexpr const char* kUsage =
    "Usage: brindle [options]\n"
    "Klondike solitaire played as timed matches.\n"
    "\n"
    "  --help               show this help and exit\n"
    "  --version            show the version and exit\n"
    "  --data-dir DIR       where settings and scores are kept (default: the user's data folder)\n"
    "  --fps N              frames per second (default 60)\n"
    "  --screenshot FILE    render offscreen, save a PNG after --frames frames, and exit\n"
    "  --frames N           frames to run before the screenshot (default 1)\n";

ParsedOptions Fail(const std::string& why) {
  return {std::nullopt, "brindle: " + why + "\nTry 'brindle --help'.", 2};
}

bool ParseCount(const std::string& text, int min, int max, int& out) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < min || value > max) {
    return false;
  }
  out = value;
  return true;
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
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h")
      return {std::nullopt, kUsage, 0};
    if (arg == "--version")
      return {std::nullopt, std::string("brindle ") + kBrindleVersion, 0};
    const bool takesValue =
        arg == "--data-dir" || arg == "--fps" || arg == "--screenshot" || arg == "--frames";
    if (!takesValue)
      return Fail("unknown option '" + arg + "'");
    if (i + 1 >= args.size())
      return Fail("option '" + arg + "' needs a value");
    const std::string& value = args[++i];
    if (arg == "--data-dir") {
      options.dataDir = value;
    } else if (arg == "--fps") {
      if (!ParseCount(value, 1, 1000, options.fps)) {
        return Fail("--fps takes a whole number from 1 to 1000, not '" + value + "'");
      }
    } else if (arg == "--screenshot") {
      options.screenshot = value;
    } else if (!ParseCount(value, 1, 1000000, options.frames)) {
      return Fail("--frames takes a whole number of at least 1, not '" + value + "'");
    } else {
      framesGiven = true;
    }
  }
  if (framesGiven && options.screenshot.empty())
    return Fail("--frames goes with --screenshot");
  if (options.dataDir.empty())
    options.dataDir = DefaultDataDir();
  return {options, "", 0};
}
