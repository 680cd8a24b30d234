/*
 * Turns the program's arguments into scenario settings by describing each option to CLI11, which
 * stores most values straight into the bound fields. The size, date and match code have no bound
 * variable: their checks parse the text and, when it is good, write the scenario fields
 * themselves. Parsing runs once every option is registered, and a stop there returns a message and
 * status in place of options.
 */
#include "app/SimOptions.h"

#include <cstdint>
#include <limits>

#include "app/CommandLine.h"
#include "platform/local/MatchCode.h"

ParsedSimOptions ParseSimOptions(const std::vector<std::string>& args) {
  SimOptions options;
  ScenarioOptions& scenario = options.scenario;
  CLI::App app(
      "Plays a script of player actions on the board, headless, and prints each `dump` as a line\n"
      "of JSON. The script is read from SCRIPT, or from standard input.",
      "brindle-sim");
  // Must come before the options are added, since CLI11 copies these defaults into each option as
  // it is created. With them, `--fps 30 --fps 60` runs at 60 instead of being an error.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.footer("Exit status: 0, or 2 for a bad command line or script line.");
  CLI::Option* seed =
      app.add_option("--seed", scenario.seed, "The match seed the deal is drawn from (default 1)")
          ->type_name("N")
          ->transform(WholeNumbers(std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max(),
                                   "of 0 or more"));
  // Like the seed, this option is kept in a pointer so that --match and --boot can exclude it
  // below.
  CLI::Option* zero = app.add_flag("--random-zero", scenario.randomZero,
                                   "Every random value 0, for a known shuffle")
                          ->excludes(seed);
  app.add_option("--fps", scenario.fps, "Frames of 1/F s (default 60)")
      ->type_name("F")
      ->transform(WholeNumbers(1, 1000, "from 1 to 1000"));
  // CLI11 has no WxH type, so the check itself reads the size; it sees each --size in turn.
  app.add_option("--size", "The screen in pixels (default 1080x1920)")
      ->type_name("WxH")
      ->check(CLI::Validator(
          [&scenario](const std::string& text) {
            // A validator accepts by returning an empty string and refuses by returning the error.
            // `800x600` sets 800 and 600; `0x600` is under the minimum of 1 and leaves both fields
            // as they were.
            const std::optional<PixelSize> size = ScreenSize(text, kMaxPixels);
            if (!size) {
              return "'" + text + "' is not WIDTHxHEIGHT in pixels, each 1 to " +
                     std::to_string(kMaxPixels);
            }
            scenario.width = size->width;
            scenario.height = size->height;
            return std::string();
          },
          ""));
  app.add_option("--data-dir", scenario.dataDir,
                 "Keep the player's store in DIR (default: in memory, nothing is kept)")
      ->type_name("DIR")
      ->check(CLI::Validator(
          [](const std::string& folder) {
            return folder.empty() ? std::string("needs a folder") : std::string();
          },
          ""));
  // Both bounds are inclusive, and the upper one, 86400 seconds, is a full day.
  CLI::Option* length = app.add_option("--match-length", scenario.matchLength,
                                       "The match's countdown in seconds (default 120)")
                            ->type_name("S")
                            ->check(CLI::Range(1.0, 86400.0));
  CLI::Option* cash =
      app.add_flag("--cash", scenario.cash, "A match played for money: no advertisements");
  app.add_option("--date",
                 "The local date and time the run starts at (default 2026-01-01 12:00:00)")
      ->type_name("\"YYYY-MM-DD HH:MM:SS\"")
      ->check(CLI::Validator(
          [&scenario](const std::string& text) {
            const std::optional<platform::DateTime> date = platform::DateTime::Parse(text);
            if (!date)
              return "'" + text + "' is not a date and time YYYY-MM-DD HH:MM:SS";
            // Reached only after a successful parse, so bad text leaves the default date in place.
            scenario.date = *date;
            return std::string();
          },
          ""));
  // A code settles seed, length and kind together, so the options that set one of these, or
  // replace the seed's randomness, are refused beside it rather than left to overwrite each other.
  app.add_option("--match", "The match of a match code: its deal, its length and its kind")
      ->type_name("CODE")
      ->excludes(seed)
      ->excludes(zero)
      ->excludes(length)
      ->excludes(cash)
      ->check(CLI::Validator(
          [&scenario](const std::string& text) {
            const platform::DecodedMatchCode code = platform::DecodeMatchCode(text);
            if (!code.terms)
              return code.error;
            scenario.seed = code.terms->seed;
            scenario.matchLength = code.terms->lengthSeconds;
            scenario.cash = code.terms->kind == platform::MatchKind::cash;
            return std::string();
          },
          ""));
  // The --match option is excluded by name because no pointer to it was kept. CLI11 looks the name
  // up at once, so --match has to be registered before this.
  app.add_flag("--boot", scenario.boot,
               "Start as the window does: boot, the title menu, then the platform's lobby, which "
               "starts the match")
      ->excludes(seed)
      ->excludes(zero)
      ->excludes(length)
      ->excludes(cash)
      ->excludes("--match");
  app.add_option("--record", options.record,
                 "Write the run as the window records a match (for brindle-verify)")
      ->type_name("FILE");
  app.add_option("--launches", scenario.launches,
                 "The launches before this run (0: a first launch, which shows the welcome; "
                 "default: what the store holds)")
      ->type_name("N")
      ->transform(WholeNumbers(0, 1000000000, "of 0 or more"));
  app.add_option("SCRIPT", options.script, "The script to play (default: standard input)")
      ->type_name("")
      ->check(ScriptFile());
  // The bound fields and the checks refer to the local `options`, so it is copied into the result
  // only after parsing has filled it.
  if (const std::optional<CommandLineStop> stop = ParseCommandLine(app, args))
    return {std::nullopt, stop->message, stop->status};
  return {options, "", 0};
}
