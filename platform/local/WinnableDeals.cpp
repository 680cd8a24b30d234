/*
 * Keeps the player's choice of winnable deals in a one-row SQLite table and draws seeds for new
 * matches by it. The constructor reads the stored choice, Set changes it, and Pick tests seeds
 * from the caller with the function given to CheckWith. Without that function On() is false and
 * Pick returns its first seed untested.
 */
#include "platform/local/WinnableDeals.h"

#include "platform/SqliteFile.h"

namespace platform {
namespace {

using namespace sqlite;

// The CHECK on id allows a single row, so the INSERT OR REPLACE in Set overwrites the old choice
// instead of adding a second.
constexpr const char* kTable = R"(
CREATE TABLE IF NOT EXISTS deal_choice (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  winnable_only INTEGER NOT NULL CHECK (winnable_only IN (0, 1)));
)";

}  // namespace

WinnableDeals::WinnableDeals(sqlite3* db) : db_(db) {
  if (db_ == nullptr || Exec(db_, kTable) != SQLITE_OK)
    return;
  Statement row = Prepare(db_, "SELECT winnable_only FROM deal_choice WHERE id = 1");
  if (row && sqlite3_step(row.get()) == SQLITE_ROW)
    on_ = sqlite3_column_int(row.get(), 0) != 0;
}

bool WinnableDeals::Set(bool on, std::string& error) {
  on_ = on;
  if (db_ == nullptr)
    return true;
  Statement update =
      Prepare(db_, "INSERT OR REPLACE INTO deal_choice (id, winnable_only) VALUES (1, ?1)");
  if (update == nullptr) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  sqlite3_bind_int(update.get(), 1, on ? 1 : 0);
  if (sqlite3_step(update.get()) != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

std::uint32_t WinnableDeals::Pick(const std::function<std::uint32_t()>& fresh, bool& shown) const {
  shown = false;
  std::uint32_t seed = fresh();
  if (!On())
    return seed;
  // A verdict with no value counts as a failure, just as false does. After the eighth failure the
  // seed in hand is returned with shown still false, so fresh runs at most kTries times.
  for (int tried = 1;; ++tried) {
    if (check_(seed) == true) {
      shown = true;
      return seed;
    }
    if (tried == kTries)
      return seed;
    seed = fresh();
  }
}

std::optional<bool> WinnableDeals::Verdict(std::uint64_t seed) const {
  if (check_ == nullptr || seed > UINT32_MAX)
    return std::nullopt;
  return check_(static_cast<std::uint32_t>(seed));
}

std::string WinnableDeals::Said(std::optional<bool> verdict) {
  if (!verdict)
    return "";
  return *verdict ? "The deal was winnable" : "The deal cannot be won";
}

}  // namespace platform
