/*
 * Keeps the submissions and the settings in two tables of one SQLite connection, which a single
 * mutex guards. The public methods that touch the database take the lock themselves, while Find
 * runs under its caller's. A row enters through Add as 'waiting', is listed by Waiting while it
 * stays so, and leaves that list when Delivered or Refused changes its state; the row itself is
 * never deleted. Failures in Add go back to the caller, and failed updates are only logged.
 */
#include "platform/net/Outbox.h"

#include <random>

#include "platform/Log.h"
#include "platform/SqliteFile.h"

namespace platform {
namespace {

using namespace sqlite;

// Run at every opening, so each statement has to be harmless on a file that already has the
// tables. UNIQUE (server, code) is what Add's INSERT OR IGNORE relies on to keep one submission a
// match.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS outbox (
  id INTEGER PRIMARY KEY,
  server TEXT NOT NULL,
  code TEXT NOT NULL,
  score TEXT NOT NULL,
  recording TEXT NOT NULL,
  idempotency_key TEXT NOT NULL UNIQUE,
  state TEXT NOT NULL DEFAULT 'waiting' CHECK (state IN ('waiting', 'delivered', 'refused')),
  reason TEXT NOT NULL DEFAULT '',
  submission_id INTEGER NOT NULL DEFAULT 0,
  attempts INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL DEFAULT (strftime('%s', 'now')),
  UNIQUE (server, code));
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
PRAGMA user_version = 1;)";

// EntryOf reads these columns by position, so a change in their order has to be made there too.
// The trailing space lets a WHERE clause be appended directly.
constexpr const char* kColumns =
    "SELECT id, server, code, score, recording, idempotency_key, state, reason, submission_id, "
    "attempts FROM outbox ";

// SQLite gives a null pointer for a NULL value, which std::string must not be built from.
std::string Text(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text == nullptr ? std::string() : std::string(text);
}

// Fills OutboxEntry by position: the order here has to match both kColumns and the fields of the
// struct.
OutboxEntry EntryOf(sqlite3_stmt* row) {
  return {sqlite3_column_int64(row, 0),
          Text(row, 1),
          Text(row, 2),
          Text(row, 3),
          Text(row, 4),
          Text(row, 5),
          Text(row, 6),
          Text(row, 7),
          sqlite3_column_int64(row, 8),
          sqlite3_column_int(row, 9)};
}

// 128 random bits as 32 hexadecimal digits: within the server's 8..64 of [A-Za-z0-9-].
std::string FreshKey() {
  // Four draws of 32 bits give eight digits each, lowest four bits first: a draw of 0x1A becomes
  // "a1000000".
  std::random_device random;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string key;
  for (int i = 0; i < 4; ++i) {
    std::uint32_t bits = random();
    for (int j = 0; j < 8; ++j, bits >>= 4)
      key += kHex[bits & 15];
  }
  return key;
}

}  // namespace

Outbox::Outbox(const std::string& path, ThreadLog& log) : log_(log) {
  if (!path.empty() && Open(path))
    return;
  if (!path.empty()) {
    // The message belongs to the failed connection, so it is copied before that is closed below.
    notice_ = "scores cannot be kept on this machine (" + std::string(sqlite3_errmsg(db_)) +
              "): one not sent before the game closes is lost";
    Log::Warning("Outbox: " + path + ": " + notice_);
  }
  // A failed opening can still leave a handle to release. With an empty path db_ is null here, and
  // closing null does nothing.
  sqlite3_close(db_);
  db_ = nullptr;
  sqlite3_open(":memory:", &db_);
  Exec(db_, kSchema);
}

// On failure db_ is left as it is, for the constructor to read the error from and then close.
bool Outbox::Open(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK)
    return false;
  // Set before the schema runs, so that a lock held by another connection is waited for there too.
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  return Exec(db_, kSchema) == SQLITE_OK;
}

Outbox::~Outbox() {
  sqlite3_close(db_);
}

// The caller must hold mutex_: it is not recursive, and Add calls this while holding it. No row
// and a failed query both give nullopt.
std::optional<OutboxEntry> Outbox::Find(const char* where, const std::string& a,
                                        const std::string& b) {
  Statement row = Prepare(db_, (std::string(kColumns) + where).c_str());
  BindText(row.get(), 1, a);
  BindText(row.get(), 2, b);
  if (row && sqlite3_step(row.get()) == SQLITE_ROW)
    return EntryOf(row.get());
  return std::nullopt;
}

std::optional<OutboxEntry> Outbox::ForMatch(const std::string& server, const std::string& code) {
  std::lock_guard lock(mutex_);
  return Find("WHERE server = ?1 AND code = ?2", server, code);
}

std::optional<OutboxEntry> Outbox::Add(const std::string& server, const std::string& code,
                                       const std::string& score, const std::string& recording,
                                       std::string& error) {
  std::lock_guard lock(mutex_);
  // One transaction: the key is made and the row written together, or neither.
  if (Exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return std::nullopt;
  }
  // For a match already in the table the insert is ignored but still ends in SQLITE_DONE, and the
  // new key is dropped. Adding 70 after 50 for the same match therefore returns the row with 50,
  // its first key and its present state.
  Statement insert = Prepare(db_,
                             "INSERT OR IGNORE INTO outbox (server, code, score, recording, "
                             "idempotency_key) VALUES (?1, ?2, ?3, ?4, ?5)");
  BindText(insert.get(), 1, server);
  BindText(insert.get(), 2, code);
  BindText(insert.get(), 3, score);
  BindText(insert.get(), 4, recording);
  BindText(insert.get(), 5, FreshKey());
  const bool written = insert && sqlite3_step(insert.get()) == SQLITE_DONE;
  // The statement is let go before the transaction ends, since SQLite can refuse to commit while a
  // write is pending.
  insert.reset();
  if (!written || Exec(db_, "COMMIT") != SQLITE_OK) {
    // Read before ROLLBACK, which would replace the message.
    error = sqlite3_errmsg(db_);
    Exec(db_, "ROLLBACK");
    return std::nullopt;
  }
  // Reading the row back serves both cases, the one just written and the one that was there
  // before.
  std::optional<OutboxEntry> entry = Find("WHERE server = ?1 AND code = ?2", server, code);
  if (!entry)
    error = sqlite3_errmsg(db_);
  return entry;
}

std::vector<OutboxEntry> Outbox::Waiting(const std::string& server) {
  std::lock_guard lock(mutex_);
  std::vector<OutboxEntry> entries;
  Statement rows = Prepare(
      db_, (std::string(kColumns) + "WHERE server = ?1 AND state = 'waiting' ORDER BY id").c_str());
  BindText(rows.get(), 1, server);
  // A query that fails ends the loop like the last row does, so an empty list does not prove that
  // nothing waits.
  while (rows && sqlite3_step(rows.get()) == SQLITE_ROW)
    entries.push_back(EntryOf(rows.get()));
  return entries;
}

// Binds the id as ?1 and, as ?2, the text when there is one or else the number. A failure leaves
// the row as it was: a delivered entry that could not be marked is still 'waiting' and will be
// listed again, with the same key.
void Outbox::Update(const char* sql, std::int64_t id, const std::string* text,
                    std::int64_t number) {
  std::lock_guard lock(mutex_);
  Statement update = Prepare(db_, sql);
  sqlite3_bind_int64(update.get(), 1, id);
  if (text != nullptr)
    BindText(update.get(), 2, *text);
  else
    sqlite3_bind_int64(update.get(), 2, number);
  if (!update || sqlite3_step(update.get()) != SQLITE_DONE)
    log_.Warning(std::string("Outbox: cannot record a sending (") + sqlite3_errmsg(db_) + ")");
}

void Outbox::Attempted(std::int64_t id) {
  Update("UPDATE outbox SET attempts = attempts + ?2 WHERE id = ?1", id, nullptr, 1);
}

void Outbox::Delivered(std::int64_t id, std::int64_t submission) {
  // The server holds the recording now; the file need not grow by one a match for ever.
  Update("UPDATE outbox SET state = 'delivered', submission_id = ?2, recording = '' WHERE id = ?1",
         id, nullptr, submission);
}

// The row stays, so a later Add for this match returns the refused entry instead of making a new
// one. Unlike Delivered, this keeps the recording.
void Outbox::Refused(std::int64_t id, const std::string& reason) {
  Update("UPDATE outbox SET state = 'refused', reason = ?2 WHERE id = ?1", id, &reason, 0);
}

// Gives nullopt for a key never stored and for a failed read alike; a stored empty value comes
// back as "".
std::optional<std::string> Outbox::Setting(const std::string& key) {
  std::lock_guard lock(mutex_);
  Statement row = Prepare(db_, "SELECT value FROM settings WHERE key = ?1");
  BindText(row.get(), 1, key);
  if (row && sqlite3_step(row.get()) == SQLITE_ROW)
    return Text(row.get(), 0);
  return std::nullopt;
}

void Outbox::SetSetting(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  Statement write = Prepare(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
  BindText(write.get(), 1, key);
  BindText(write.get(), 2, value);
  if (!write || sqlite3_step(write.get()) != SQLITE_DONE)
    log_.Warning(std::string("Outbox: cannot keep a setting (") + sqlite3_errmsg(db_) + ")");
}

}  // namespace platform
