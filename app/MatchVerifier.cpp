/*
 * Feeds a recording line by line to a ScenarioRunner, after checking that each line is of a kind
 * allowed at its place and that each step is a length a frame can have. After every line it looks
 * for a submitted score; from then on further input is refused. Once the input ends, the score,
 * the moves and the ledger are read from the objects the replay left behind, so the runner must
 * still be alive while the report is built. A claim is compared with the replayed score, and the
 * ledger serves to explain a mismatch.
 */
#include "app/MatchVerifier.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/ScenarioRunner.h"
#include "board/BoardManager.h"
#include "match/Scoresummury.h"
#include "match/timereffect.h"
#include "platform/Time.h"
#include "platform/local/LocalTournament.h"
#include "platform/local/PlatformRecords.h"
#include "scoring/MatchStatistics.h"

using Json = nlohmann::ordered_json;

namespace {

// The read buffer is one byte larger, for the terminating null, so a line of exactly this length
// still fits.
constexpr std::size_t kMaxLineBytes = 64 * 1024;

// The lines the window writes of a match: its header, each frame's input, each frame's step.
constexpr std::string_view kHeader[] = {"seed", "match"};
constexpr std::string_view kFrameLines[] = {"down",  "move",  "up",    "key",  "type",
                                            "pause", "focus", "close", "size", "step"};

// Empty for a blank line. A carriage return counts as space, so lines that end in CR LF read the
// same: "step 0.016\r" gives "step".
std::string_view FirstWord(std::string_view line) {
  const std::size_t start = line.find_first_not_of(" \t\r");
  if (start == std::string_view::npos)
    return {};
  const std::size_t end = line.find_first_of(" \t\r", start);
  return line.substr(start, end == std::string_view::npos ? line.size() - start : end - start);
}

// What follows the first word, trimmed at both ends but with its inner spaces kept: "type a b "
// gives "a b".
std::string_view Argument(std::string_view line) {
  const std::string_view word = FirstWord(line);
  std::string_view rest = line.substr(line.find(word) + word.size());
  const std::size_t start = rest.find_first_not_of(" \t\r");
  if (start == std::string_view::npos)
    return {};
  rest = rest.substr(start);
  return rest.substr(0, rest.find_last_not_of(" \t\r") + 1);
}

bool Is(std::string_view word, const auto& words) {
  return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// Thrown with the bare reason; VerifyRecording catches it and puts the line's number in front.
struct Refused {
  std::string why;
};

// A step's seconds as the engine would take them, or why no real frame lasts that long.
void CheckStep(std::string_view text) {
  double seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The number must use up the whole text, so "0.016x" is refused. from_chars also reads "inf" and
  // "nan", and a nan would slip through the range check below, where every comparison with it is
  // false.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(seconds))
    throw Refused{"a step of \"" + std::string(text) + "\" is not a number of seconds"};
  // The upper limit itself is accepted: the recorder cuts a stalled frame's step to exactly that
  // value.
  if (seconds <= 0 || seconds > platform::Time::kMaximumDelta) {
    throw Refused{"a step of " + std::string(text) +
                  " s: a frame lasts more than 0 s and at most a third of a second"};
  }
}

// The win is asked first, so a board won as the clock reaches 0 counts as won.
std::string Ended() {
  const BoardManager* board = BoardManager::instance();
  if (board != nullptr && board->isGameWon)
    return "won";
  const timereffect* countdown = timereffect::instance();
  if (countdown != nullptr && countdown->timeRemaining <= 0)
    return "time up";
  return "ended early";
}

Json LedgerJson(const std::vector<LedgerLine>& ledger) {
  Json lines = Json::array();
  for (const LedgerLine& line : ledger) {
    lines.push_back({{"move", line.move},
                     {"frame", line.frame},
                     {"card", line.reason.card},
                     {"from", line.reason.from},
                     {"to", line.reason.to},
                     {"amount", line.amount}});
  }
  return lines;
}

// The first line after which the ledger, whatever its later lines add, can no longer come to
// `claim`: above it when all that is left to gain cannot reach it, below it when all that is left
// to lose cannot bring the score down to it. None when the claim is the ledger's sum.
std::optional<std::size_t> WhereTheClaimIsLost(const std::vector<LedgerLine>& ledger,
                                               std::int64_t claim) {
  // Entry i holds what the lines from i on can still add or take away; the extra last entry stays
  // 0, so i + 1 is valid for the last line too.
  std::vector<std::int64_t> gains(ledger.size() + 1, 0);
  std::vector<std::int64_t> losses(ledger.size() + 1, 0);
  for (std::size_t i = ledger.size(); i-- > 0;) {
    gains[i] = gains[i + 1] + std::max(ledger[i].amount, 0);
    losses[i] = losses[i + 1] + std::min(ledger[i].amount, 0);
  }
  std::int64_t total = 0;
  for (std::size_t i = 0; i < ledger.size(); ++i) {
    total += ledger[i].amount;
    if (total + gains[i + 1] < claim || total + losses[i + 1] > claim)
      return i;
  }
  return std::nullopt;
}

}  // namespace

Verification VerifyRecording(std::istream& recording, std::optional<std::int64_t> claim) {
  // The status starts as 2, so every early return below is a refusal without setting it.
  Verification result;
  std::ostringstream ignored;
  ScenarioOptions options;
  ScenarioRunner runner(options, ignored);
  std::vector<char> buffer(kMaxLineBytes + 1);
  std::size_t bytes = 0;
  int number = 0;
  int commands = 0;
  std::optional<std::uint64_t> submittedAt;
  try {
    while (recording.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()))) {
      ++number;
      // gcount includes the newline that getline took out, but a last line that ends with the
      // input has none: "up 1,2" counts 7 with a newline and 6 without, and the length is 6 both
      // times.
      const auto length = static_cast<std::size_t>(recording.gcount()) - (recording.eof() ? 0 : 1);
      bytes += length + 1;
      if (bytes > platform::kMaxRecordingBytes) {
        throw Refused{"the recording is longer than " +
                      std::to_string(platform::kMaxRecordingBytes / (1024 * 1024)) +
                      " MB, more than any match can be"};
      }
      const std::string_view line(buffer.data(), length);
      const std::string_view word = FirstWord(line);
      // Blank lines are not counted as commands, so they may stand before the header or after the
      // submission.
      if (word.empty())
        continue;
      ++commands;
      if (submittedAt) {
        throw Refused{"input after the match ended (its score was submitted at frame " +
                      std::to_string(*submittedAt) + ")"};
      }
      // A first board, which shows the tutorial, says so after the size.
      const bool allowed = commands == 1 ? Is(word, kHeader)
                           : commands == 2
                               ? word == "size"
                               : Is(word, kFrameLines) || (commands == 3 && word == "boards");
      if (!allowed) {
        throw Refused{commands <= 2 ? "a recording starts with `seed N` or `match CODE`, then "
                                      "`size WxH`"
                                    : "\"" + std::string(word) + "\" is no line of a recording"};
      }
      // Checked before the runner sees the line, so a step out of range never runs a frame.
      if (word == "step")
        CheckStep(Argument(line));
      if (!runner.Run(line)) {
        result.error = runner.Error();
        // The runner counts the lines it was given, which are these.
        return result;
      }
      // Asked anew after each line, as the summary may not exist yet; the first submission fixes
      // the frame number.
      const Scoresummury* summary = Scoresummury::instance();
      if (summary != nullptr && !summary->Submissions().empty())
        submittedAt = runner.GetEngine().time.frameCount;
    }
    // getline also stops when the buffer is full, and then the end of the input has not been
    // reached.
    if (!recording.eof()) {
      ++number;  // the line that did not fit
      throw Refused{"longer than " + std::to_string(kMaxLineBytes / 1024) +
                    " KB, the most a line may hold"};
    }
    if (!submittedAt) {
      // Names the line after the last one, where the recording should have gone on.
      ++number;
      throw Refused{"the recording ends before the match submitted its score"};
    }
  } catch (const Refused& refused) {
    result.error = "line " + std::to_string(number) + ": " + refused.why;
    return result;
  }

  // Not null here: submittedAt is set only when the summary exists, and no line runs after that.
  const Scoresummury& summary = *Scoresummury::instance();
  const MatchStatistics* stats = MatchStatistics::instance();
  const std::vector<LedgerLine> ledger =
      stats != nullptr ? stats->Ledger() : std::vector<LedgerLine>{};
  // Reported beside the score and not compared with it; the verdict rests on the submitted score
  // alone.
  std::int64_t sum = 0;
  for (const LedgerLine& line : ledger)
    sum += line.amount;
  result.score = summary.lastscore;
  // A cast to a reference, which throws std::bad_cast if the engine's platform is of another type.
  const auto& platform =
      dynamic_cast<const platform::LocalTournament&>(runner.GetEngine().TournamentPlatform());
  const platform::MatchInfo info = platform.GetMatchInfo();
  // The keys keep this order in the output. An empty code is written as null, and a length in
  // whole seconds as an integer, 120 and not 120.0.
  Json report = {{"score", summary.lastscore},
                 {"moves", stats != nullptr ? stats->moves() : 0},
                 {"ended", Ended()},
                 {"frames", *submittedAt},
                 {"match",
                  {{"code", platform.Code().empty() ? Json(nullptr) : Json(platform.Code())},
                   {"seed", platform.Seed()},
                   {"length", std::trunc(info.lengthSeconds) == info.lengthSeconds
                                  ? Json(static_cast<std::int64_t>(info.lengthSeconds))
                                  : Json(info.lengthSeconds)},
                   {"kind", info.isCash ? "cash" : "practice"}}},
                 {"ledgerSum", sum},
                 {"ledger", LedgerJson(ledger)}};
  // Without a claim the status stays 0 and the report has no verdict.
  result.status = 0;
  if (claim) {
    report["claim"] = *claim;
    if (*claim == summary.lastscore) {
      report["verdict"] = "verified";
    } else {
      result.status = 1;
      report["verdict"] = "rejected";
      std::string reason = "the recording earns " + std::to_string(summary.lastscore) + ", not " +
                           std::to_string(*claim);
      // The claim is rejected either way; a line is named only if the ledger rules the claim out.
      // A claim that equals the ledger's sum but not the submitted score names none.
      if (const std::optional<std::size_t> lost = WhereTheClaimIsLost(ledger, *claim)) {
        const LedgerLine& line = ledger[*lost];
        reason += "; from move " + std::to_string(line.move) + " (frame " +
                  std::to_string(line.frame) + ", " +
                  (line.reason.card.empty() ? "" : line.reason.card + " ") + line.reason.from +
                  " to " + line.reason.to + ", " + std::to_string(line.amount) +
                  ") the ledger can no longer reach the claim";
      }
      report["reason"] = reason;
    }
  }
  // An indent of -1 keeps the report on one line, and bytes that are not valid UTF-8 are replaced,
  // where the default would throw.
  result.report = report.dump(-1, ' ', false, Json::error_handler_t::replace);
  return result;
}
