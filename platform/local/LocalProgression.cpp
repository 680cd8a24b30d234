/*
 * Answers reads and writes of the player's progression from the database, with a different source
 * for each of two namespaces. The default one is computed: Statistics folds the rows of one query
 * over the counted submissions into totals, and Read picks the wanted keys out of them. The
 * player's own is a table of keys and values, read one key at a time and written by Update in a
 * single transaction. Both work on the connection `db_`, which the class uses but does not close.
 */
#include "platform/local/LocalProgression.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/SqliteFile.h"

namespace platform {
namespace {

using namespace sqlite;

constexpr std::int64_t kLocalPlayer = 1;
// A level for every few matches played (and, for the arena's, won): enough to see it move.
constexpr std::int64_t kMatchesALevel = 5;
constexpr std::int64_t kWinsAnArenaLevel = 3;

// One row a match the player has a counted score in: its score, whether it was played for
// money, and whether it won, that is, its score is above 0 and no other counted score of the same
// code beats it (a tie goes to the earlier submission).
constexpr const char* kCountedMatches = R"(
SELECT CAST(s.score AS INTEGER), m.is_cash,
  CAST(s.score AS INTEGER) > 0 AND NOT EXISTS (
    SELECT 1 FROM submissions o JOIN matches om ON om.id = o.match_id
    WHERE o.state = 'counted' AND o.id <> s.id AND om.code <> '' AND om.code = m.code
      AND (CAST(o.score AS INTEGER) > CAST(s.score AS INTEGER)
           OR (CAST(o.score AS INTEGER) = CAST(s.score AS INTEGER) AND o.id < s.id)))
FROM submissions s JOIN matches m ON m.id = s.match_id
WHERE s.state = 'counted' AND m.player_id = ?1)";

// SQLite gives a null pointer for a NULL column, and a std::string cannot be built from one, so
// NULL reads as empty. The text is copied because SQLite's own buffer does not outlive the next
// step or reset.
std::string Text(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text == nullptr ? std::string() : std::string(text);
}

}  // namespace

ProgressionValues LocalProgression::Statistics() const {
  std::int64_t played = 0, won = 0, cashPlayed = 0, cashWon = 0, best = 0, total = 0;
  Statement rows = Prepare(db_, kCountedMatches);
  sqlite3_bind_int64(rows.get(), 1, kLocalPlayer);
  while (rows && sqlite3_step(rows.get()) == SQLITE_ROW) {
    const std::int64_t score = sqlite3_column_int64(rows.get(), 0);
    const bool cash = sqlite3_column_int(rows.get(), 1) != 0;
    const bool win = sqlite3_column_int(rows.get(), 2) != 0;
    // The first score is taken as it is rather than compared with the starting 0, so scores of -5
    // and -2 give a best of -2, not 0.
    best = played == 0 ? score : std::max(best, score);
    total += score;
    ++played;
    won += win ? 1 : 0;
    cashPlayed += cash ? 1 : 0;
    cashWon += cash && win ? 1 : 0;
  }
  std::string installed;
  Statement install =
      Prepare(db_, "SELECT installed_at FROM player_installed WHERE player_id = ?1");
  sqlite3_bind_int64(install.get(), 1, kLocalPlayer);
  if (install && sqlite3_step(install.get()) == SQLITE_ROW)
    installed = Text(install.get(), 0);
  // Rounded to the nearest whole number, halves away from zero: scores of 10 and 15 average 12.5
  // and give 13. With no matches the division is skipped.
  const auto average = played == 0 ? 0
                                   : static_cast<std::int64_t>(std::llround(
                                         static_cast<double>(total) / static_cast<double>(played)));
  // The levels start at 1 and rise by whole divisions: 12 matches played give 1 + 12 / 5 = 3, and
  // 2 wins give 1 + 2 / 3 = 1.
  return {{"games_played", std::to_string(played)},
          {"cash_games_played", std::to_string(cashPlayed)},
          {"games_won", std::to_string(won)},
          {"cash_games_won", std::to_string(cashWon)},
          {"best_score_lifetime", std::to_string(best)},
          {"average_score", std::to_string(average)},
          {"player_level", std::to_string(1 + played / kMatchesALevel)},
          {"arenix_level", std::to_string(1 + won / kWinsAnArenaLevel)},
          {"install_date", installed}};
}

bool LocalProgression::Read(const std::string& nameSpace, const std::vector<std::string>& keys,
                            ProgressionValues& values, std::string& error) const {
  values.clear();
  if (nameSpace == kDefaultData) {
    const ProgressionValues all = Statistics();
    for (const std::string& key : keys) {
      // A key that is not among the statistics is left out of the answer; it does not make the
      // read fail.
      if (const auto found = all.find(key); found != all.end())
        values.insert(*found);
    }
    return true;
  }
  if (nameSpace != kPlayerData) {
    error = "no progression namespace \"" + nameSpace + "\"";
    return false;
  }
  Statement row =
      Prepare(db_, "SELECT value FROM player_progress WHERE player_id = ?1 AND key = ?2");
  if (!row) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  for (const std::string& key : keys) {
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so each turn
    // of the loop starts with a reset.
    sqlite3_reset(row.get());
    sqlite3_bind_int64(row.get(), 1, kLocalPlayer);
    BindText(row.get(), 2, key);
    if (sqlite3_step(row.get()) == SQLITE_ROW)
      values[key] = Text(row.get(), 0);
  }
  return true;
}

bool LocalProgression::Update(const std::string& nameSpace, const ProgressionValues& values,
                              std::string& error) {
  if (nameSpace != kPlayerData) {
    error = nameSpace == kDefaultData ? "\"DefaultPlayerData\" is kept by the platform"
                                      : "no progression namespace \"" + nameSpace + "\"";
    return false;
  }
  // IMMEDIATE takes the write lock at once, so a competing writer is met here, before any value is
  // written. A failure in `code` then skips both the loop and the COMMIT.
  int code = Exec(db_, "BEGIN IMMEDIATE");
  Statement write = Prepare(
      db_, "INSERT OR REPLACE INTO player_progress (player_id, key, value) VALUES (?1, ?2, ?3)");
  if (code == SQLITE_OK && !write)
    code = sqlite3_errcode(db_);
  for (auto value = values.begin(); code == SQLITE_OK && value != values.end(); ++value) {
    sqlite3_reset(write.get());
    sqlite3_bind_int64(write.get(), 1, kLocalPlayer);
    BindText(write.get(), 2, value->first);
    BindText(write.get(), 3, value->second);
    code = sqlite3_step(write.get()) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
  }
  write.reset();
  if (code == SQLITE_OK)
    code = Exec(db_, "COMMIT");
  if (code != SQLITE_OK) {
    // The message is read before ROLLBACK, which would replace it. Autocommit is 0 only while a
    // transaction is open, so nothing is rolled back where BEGIN failed or SQLite has already
    // undone the work itself.
    error = sqlite3_errmsg(db_);
    if (sqlite3_get_autocommit(db_) == 0)
      Exec(db_, "ROLLBACK");
    return false;
  }
  return true;
}

}  // namespace platform
