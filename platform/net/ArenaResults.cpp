/*
 * Turns the tournament server's JSON into the values the results screen and the game read.
 * ResultsOf builds one row for each row of the server, adds the player's own undelivered score
 * when the ranking lacks it, and picks one line about the prize. StatisticsOf and ValuesOf do the
 * like for progression data. Fields are read through IntField and TextField, so a missing or
 * mistyped one becomes 0 or empty text. Nothing is kept between calls.
 */
#include "platform/net/ArenaResults.h"

#include <algorithm>

#include "platform/DateTime.h"

namespace platform {
namespace {

using Json = nlohmann::json;

DateTime LocalTime(std::int64_t unixSeconds) {
  const auto seconds = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm counts years from 1900 and months from 0, so both need adjusting.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

ResultRow RowOf(const Json& row, std::int64_t player) {
  ResultRow result;
  result.rank = static_cast<int>(IntField(row, "rank"));
  result.player = TextField(row, "name");
  result.score = std::to_string(IntField(row, "score"));
  if (const std::int64_t at = IntField(row, "submitted_at"); at > 0)
    result.when = LocalTime(at).ToString();
  // Player 0 means the id is not known yet. Without that test a row lacking player_id, which also
  // reads as 0, would be marked as the player's own.
  result.own = player != 0 && IntField(row, "player_id") == player;
  const std::string status = TextField(row, "status");
  if (status == "verified")
    result.check = "verified";
  else if (status == "rejected")
    result.check = "rejected: " + TextField(row, "reason");
  else
    result.check = "verifying";
  return result;
}

}  // namespace

MatchResults ResultsOf(const ResultsInput& input) {
  const ArenaMatch& match = input.match;
  MatchResults shown;
  shown.code = match.code;
  shown.lengthSeconds = match.lengthSeconds;
  shown.isCash = match.cash;
  shown.balance = input.balance;
  // The const operator[] may not be used with a key that is absent, so contains() has to be asked
  // first.
  if (input.answer.is_object() && input.answer.contains("rows") &&
      input.answer["rows"].is_array()) {
    for (const Json& row : input.answer["rows"])
      shown.rows.push_back(RowOf(row, input.player));
  }
  const bool ownShown =
      std::any_of(shown.rows.begin(), shown.rows.end(), [](const auto& r) { return r.own; });
  // A score the server does not show yet is the player's all the same.
  if (input.mine && !ownShown && input.mine->state != "delivered") {
    shown.rows.push_back(
        {0, input.name, input.mine->score, "", true,
         input.mine->state == "refused" ? "rejected: " + input.mine->reason : "waiting"});
  }
  // The row added above for a waiting score has rank 0, so it cannot count as a win.
  const bool won = std::any_of(shown.rows.begin(), shown.rows.end(),
                               [](const auto& r) { return r.own && r.rank == 1; });
  // The order matters: a failed ranking hides the prize, and a win is announced only once the
  // match's closing time has come. Until then, or when another player leads, the line just names
  // the prize.
  if (!input.error.empty())
    shown.prize = "The ranking cannot be read now: " + input.error;
  else if (match.cash && match.closesAt > 0 && input.now >= match.closesAt && won)
    shown.prize = "You won " + std::to_string(match.prize) + " coins";
  else if (match.cash && match.prize > 0)
    shown.prize = "The best verified score wins " + std::to_string(match.prize);
  return shown;
}

// The server counts a win only for the best verified score of a closed cash match, so its wins
// are the cash wins, and all the wins it knows of.
ProgressionValues StatisticsOf(const Json& stats) {
  const std::int64_t played = IntField(stats, "matches_played");
  const std::int64_t won = IntField(stats, "matches_won");
  // Levels start at 1 and use integer division: 12 matches played give 1 + 12 / 5 = 3, and 7 won
  // give 1 + 7 / 3 = 3.
  return {{"games_played", std::to_string(played)},
          {"games_won", std::to_string(won)},
          {"cash_games_won", std::to_string(won)},
          {"best_score_lifetime", std::to_string(IntField(stats, "best_score"))},
          {"player_level", std::to_string(1 + played / 5)},
          {"arenix_level", std::to_string(1 + won / 3)}};
}

ProgressionValues ValuesOf(const Json& answer) {
  ProgressionValues values;
  if (!answer.is_object() || !answer.contains("values") || !answer["values"].is_object())
    return values;
  for (const auto& [key, value] : answer["values"].items()) {
    // A value that is not text is left out, not converted.
    if (value.is_string())
      values[key] = value.get<std::string>();
  }
  return values;
}

}  // namespace platform
