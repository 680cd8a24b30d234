/*
 * Declares the game's flags on a CLI11 app bound to an Options value, parses the arguments and
 * returns either the filled options or the message and status to stop with. Rules for a single
 * value sit in validators, rules between flags in excludes and needs, and the one comparison of
 * two values in the final callback. The match code and the server address have no bound field:
 * their validators store the decoded result themselves. The data folder's default is filled in
 * last.
 */
#include "app/Options.h"

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

#include "app/CommandLine.h"
#include "app/Version.h"
#include "platform/net/ServerUrl.h"

namespace {

namespace fs = std::filesystem;

// Found out now rather than when the game ends and the state is lost, as --record is.
CLI::Validator InAnExistingFolder() {
  // A validator returns an empty string to accept. A bare "state.json" has no parent folder and
  // passes, while "saves/state.json" needs saves to exist.
  return CLI::Validator(
      [](const std::string& path) {
        const fs::path folder = fs::path(path).parent_path();
        std::error_code error;
        if (folder.empty() || fs::is_directory(folder, error))
          return std::string();
        return "the folder '" + folder.string() + "' does not exist";
      },
      "");
}

}  // namespace

std::string DefaultDataDir() {
  // XDG's base directory rules ignore a relative XDG_DATA_HOME, as a folder that would
  // move with the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    return std::string(xdg) + "/brindle";
  }
  // An empty HOME is passed over, as it would put the folder at the root of the file system.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::string(home) + "/.local/share/brindle";
  }
  // With neither variable usable, the folder is relative to the working directory.
  return ".brindle";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  // Declared before the app, whose options and validators hold references into it while parsing.
  Options options;
  CLI::App app("Klondike solitaire played as timed matches.", "brindle");
  // Set before any option is added, since each one copies these defaults when it is created. A
  // repeated flag then counts with its last value: "--fps 30 --fps 60" gives 60.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.footer(
      "Keys: Space draws from the stock, Ctrl+Z undoes, H shows a hint, E ends the match,\n"
      "F1 shows the rules, M switches the music off and on, F11 switches full screen, F12\n"
      "saves a screenshot in the data folder. During a match\n"
      "Escape (or closing the window) asks to leave it, its score submitted, and N asks to end\n"
      "it for a new game; otherwise Escape quits.");
  app.set_version_flag("--version", std::string("brindle ") + kBrindleVersion,
                       "Show the version and exit");
  app.add_option("--data-dir", options.dataDir,
                 "Where settings and scores are kept (default: the user's data folder)")
      ->type_name("DIR");
  app.add_option("--fps", options.fps, "Frames per second (default 60)")
      ->type_name("N")
      ->transform(WholeNumbers(1, 1000, "from 1 to 1000"));
  // Kept so that --match can exclude it; CLI11 applies an exclusion in both directions, so one
  // side declares it.
  CLI::Option* seed =
      app.add_option("--seed", options.seed,
                     "Play a practice match of this deal at once (default: start at the menu)")
          ->type_name("N")
          ->transform(WholeNumbers(std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max(),
                                   "of 0 or more"));
  app.add_option("--match", "Join the match of a match code at once: its deal, length and kind")
      ->type_name("CODE")
      ->excludes(seed)
      ->check(CLI::Validator(
          [&options](const std::string& text) {
            // Decoded while the value is checked: a bad code's own error becomes the message, a
            // good one's terms go straight into the options.
            const platform::DecodedMatchCode code = platform::DecodeMatchCode(text);
            if (!code.terms)
              return code.error;
            options.match = code.terms;
            return std::string();
          },
          ""));
  CLI::Option* record = app.add_option("--record", options.record,
                                       "Write the game as a brindle-sim script that replays it")
                            ->type_name("FILE");
  CLI::Option* dumpOnExit = app.add_option("--dump-on-exit", options.dumpOnExit,
                                           "Write the board's state as JSON when the game ends")
                                ->type_name("FILE")
                                ->check(InAnExistingFolder());
  CLI::Option* screenshot =
      app.add_option("--screenshot", options.screenshot,
                     "Render offscreen, save a PNG after --frames frames, and exit")
          ->type_name("FILE")
          ->excludes(record)
          ->excludes(dumpOnExit);
  // Unlike an exclusion, needs works one way: --screenshot may stand without --frames.
  CLI::Option* frames =
      app.add_option("--frames", options.frames, "Frames to run before the screenshot (default 1)")
          ->type_name("N")
          ->transform(WholeNumbers(1, 1000000, "of at least 1"))
          ->needs(screenshot);
  // A script sets how many frames run by its own steps, so a frame count beside it is refused.
  app.add_option("--script", options.script,
                 "With --screenshot: play this brindle-sim script first instead")
      ->type_name("FILE")
      ->check(ScriptFile())
      ->needs(screenshot)
      ->excludes(frames);
  // As --script itself needs --screenshot, this flag needs both.
  app.add_flag("--boot", options.boot,
               "With --script: start at the boot scene as the window does, with the records of "
               "--data-dir")
      ->needs("--script");
  // Exclusions given by name are looked up at once and throw if the option is unknown, so --seed
  // and --match must be added above.
  app.add_option("--server",
                 "Play on the tournament server at this address, e.g. "
                 "http://127.0.0.1:8470 (default: the embedded platform)")
      ->type_name("URL")
      // The server deals its own matches, from its lobby: no deal is begun from here.
      ->excludes("--seed")
      ->excludes("--match")
      ->excludes(record)
      ->check(CLI::Validator(
          [&options](const std::string& text) {
            const platform::ServerUrl url = platform::ParseServerUrl(text);
            if (!url.base)
              return url.error;
            options.server = *url.base;
            return std::string();
          },
          ""));
  app.add_flag("--verbose", options.verbose,
               "Print every line the game logs to the terminal (default: warnings and errors)");
  // Runs inside the parse, once all values are bound, so the error thrown here ends as status 2
  // like any other. The test for an empty script matters: with neither flag given, both values are
  // empty and equal, and a plain start would be refused.
  app.callback([&options] {
    if (!options.script.empty() && options.screenshot == options.script)
      throw CLI::ValidationError("the screenshot would overwrite the script it plays");
  });
  if (const std::optional<CommandLineStop> stop = ParseCommandLine(app, args))
    return {std::nullopt, stop->message, stop->status};
  // An empty value given to --data-dir takes the default too.
  if (options.dataDir.empty())
    options.dataDir = DefaultDataDir();
  return {options, "", 0};
}
