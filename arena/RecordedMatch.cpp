/*
 * Decides whether a recording belongs to a match by its terms alone. FirstLine finds the first
 * line that is not blank, TermsOf turns it into seed, length and kind, and RecordedMatchError
 * compares these with the match's own.
 */
#include "arena/RecordedMatch.h"

#include <charconv>
#include <cstdint>

#include "platform/local/MatchCode.h"

namespace arena {
namespace {

// Skips blank lines and trims the one it returns: "\r\n  seed 7 \r\n" gives "seed 7". Text with
// nothing but blanks gives an empty view, which TermsOf then turns down.
std::string_view FirstLine(std::string_view text) {
  for (;;) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
      line.remove_prefix(1);
    if (!line.empty() || end == std::string_view::npos)
      return line;
    text.remove_prefix(end + 1);
  }
}

std::optional<platform::MatchTerms> TermsOf(std::string_view line) {
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos)
    return std::nullopt;
  const std::string_view word = line.substr(0, space);
  std::string_view argument = line.substr(space + 1);
  while (!argument.empty() && argument.front() == ' ')
    argument.remove_prefix(1);
  if (word == "seed") {
    std::uint32_t seed = 0;
    const auto [end, error] =
        std::from_chars(argument.data(), argument.data() + argument.size(), seed);
    // The whole argument must be a number that fits 32 bits: "12x" and "4294967296" both fail.
    if (error != std::errc() || end != argument.data() + argument.size())
      return std::nullopt;
    return platform::MatchTerms{seed, 120, platform::MatchKind::practice};
  }
  if (word == "match")
    return platform::DecodeMatchCode(argument).terms;
  return std::nullopt;
}

}  // namespace

std::string RecordedMatchError(std::string_view recording, const Match& match) {
  const std::optional<platform::MatchTerms> terms = TermsOf(FirstLine(recording));
  if (!terms)
    return "the recording does not start with the match it was played in";
  // A kind other than "cash" is compared as practice.
  const platform::MatchTerms expected{
      match.seed, match.lengthSeconds,
      match.kind == "cash" ? platform::MatchKind::cash : platform::MatchKind::practice};
  if (*terms != expected) {
    // Terms that have no code still get a message, with "unknown" in the code's place.
    const std::optional<std::string> code = platform::EncodeMatchCode(*terms);
    return "the recording is of another match (" + code.value_or("unknown") + "), not of " +
           match.code;
  }
  return "";
}

}  // namespace arena
