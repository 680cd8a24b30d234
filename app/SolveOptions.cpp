/*
 * Reads the command line into a first seed, a count of consecutive seeds, a search budget and an
 * optional file for the winning line. The options --seed, --from and --match all set the same
 * first seed, so they exclude one another; --match and --line also exclude --count, which leaves a
 * single deal. The limits pass through plain integers and enter the budget only once parsing has
 * succeeded.
 */
#include "app/SolveOptions.h"

#include <limits>

#include "app/CommandLine.h"
#include "platform/local/MatchCode.h"

ParsedSolveOptions ParseSolveOptions(const std::vector<std::string>& args) {
  SolveOptions options;
  CLI::App app(
      "Decides whether the deals of match seeds can be won with every card known, and prints\n"
      "one line of JSON per deal: its seed, its verdict (won, unwinnable or unknown when the\n"
      "budget ran out), the boards searched and the milliseconds it took.",
      "brindle-solve");
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.footer("Exit status: 0, or 2 for a bad command line or a line that cannot be written.");
  constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
  // Shares its field with --from. It does not exclude --count, so `--seed 7 --count 3` gives a
  // first seed of 7 and a count of 3.
  CLI::Option* seed = app.add_option("--seed", options.from, "The match seed of the deal")
                          ->type_name("N")
                          ->transform(WholeNumbers(std::uint64_t{0}, most, "of 0 or more"));
  CLI::Option* from =
      app.add_option("--from", options.from, "The first seed of --count (default 1)")
          ->type_name("N")
          ->transform(WholeNumbers(std::uint64_t{0}, most, "of 0 or more"))
          ->excludes(seed);
  CLI::Option* count =
      app.add_option("--count", options.count, "Solve K consecutive seeds (default 1)")
          ->type_name("K")
          ->transform(WholeNumbers(std::uint64_t{1}, most, "of 1 or more"));
  app.add_option("--match", "The deal of a match code")
      ->type_name("CODE")
      ->excludes(seed)
      ->excludes(from)
      ->excludes(count)
      ->check(CLI::Validator(
          [&options](const std::string& text) {
            const platform::DecodedMatchCode code = platform::DecodeMatchCode(text);
            if (!code.terms)
              return code.error;
            options.from = code.terms->seed;
            // Encoded again from the decoded terms, so the stored code has the encoder's spelling
            // and not necessarily the typed one.
            options.matchCode = EncodeMatchCode(*code.terms);
            return std::string();
          },
          ""));
  app.add_option("--line", options.lineFile,
                 "Write the winning line of the deal to FILE as a brindle-sim script")
      ->type_name("FILE")
      ->excludes(count)
      ->check(CLI::Validator(
          [](const std::string& file) {
            return file.empty() ? std::string("needs a file") : std::string();
          },
          ""));
  // Starts from the budget's own default, so without --time the 10000 is written back unchanged.
  // The dereference relies on SolveOptions giving the time a value.
  std::int64_t ms = options.budget.time->count();
  app.add_option("--time", ms, "The most milliseconds each deal may take (default 10000)")
      ->type_name("MS")
      ->transform(WholeNumbers(std::int64_t{1}, std::int64_t{86'400'000}, "from 1 to 86400000"));
  std::int64_t nodes = 0;
  CLI::Option* nodesOption =
      app.add_option("--nodes", nodes, "The most boards each deal may search (default: no limit)")
          ->type_name("N")
          ->transform(WholeNumbers(std::int64_t{1}, std::numeric_limits<std::int64_t>::max(),
                                   "of 1 or more"));
  if (const std::optional<CommandLineStop> stop = ParseCommandLine(app, args))
    return {std::nullopt, stop->message, stop->status};
  options.budget.time = std::chrono::milliseconds(ms);
  // The option's presence decides, not its value: without --nodes the limit stays empty, whereas
  // copying the initial 0 would set a limit of no boards.
  if (nodesOption->count() > 0)
    options.budget.nodes = nodes;
  return {options, "", 0};
}
