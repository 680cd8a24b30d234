/*
 * Keeps the local player, the matches entered, their submissions and the prizes in one SQLite
 * database, in a file or in memory. Opening it creates or upgrades the tables before anything else
 * runs. A match then goes through Enter, which takes the fee and gives the match its id, Submit,
 * which adds a pending row under that id, and Resolve, which settles the row and may pay a prize;
 * Verified adds the replay's verdict and Results ranks the rows. Progress is held in the rows and
 * not in the object, so Pending and Unverified find unfinished work after a restart.
 */
#include "platform/local/PlatformRecords.h"

#include <sqlite3.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/Log.h"
#include "platform/SqliteFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace sqlite;

// The row kTables inserts into players with id 1. Matches refer to it by foreign key, so the
// number here and the one in the SQL must stay the same.
constexpr std::int64_t kLocalPlayer = 1;
// Stored in the file as user_version. Raising it sends older files through the steps in Migrate,
// so a new number needs its step there, and programs with a lower number then refuse the file.
constexpr int kSchemaVersion = 2;

// The counted states carry the rule that an entry counts one score: the index refuses a second.
// A prize row per code carries the rule that a cash match pays once.
constexpr const char* kTables = R"(
CREATE TABLE IF NOT EXISTS players (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  music_volume REAL NOT NULL DEFAULT 1 CHECK (music_volume BETWEEN 0 AND 1),
  effects_volume REAL NOT NULL DEFAULT 1 CHECK (effects_volume BETWEEN 0 AND 1),
  balance INTEGER NOT NULL DEFAULT 1000 CHECK (balance >= 0));
INSERT OR IGNORE INTO players (id, name) VALUES (1, 'Player');
CREATE TABLE IF NOT EXISTS matches (
  id INTEGER PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES players (id),
  seed TEXT NOT NULL,
  length_seconds REAL NOT NULL,
  is_cash INTEGER NOT NULL,
  code TEXT NOT NULL DEFAULT '',
  entry_fee INTEGER NOT NULL DEFAULT 0,
  prize INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS submissions (
  id INTEGER PRIMARY KEY,
  match_id INTEGER NOT NULL REFERENCES matches (id),
  score TEXT NOT NULL,
  state TEXT NOT NULL CHECK (state IN ('pending', 'counted', 'ignored', 'failed')),
  reason TEXT NOT NULL DEFAULT '',
  submitted_at TEXT NOT NULL DEFAULT '',
  recording BLOB,
  recording_bytes INTEGER NOT NULL DEFAULT 0,
  verification TEXT NOT NULL DEFAULT 'unverified'
    CHECK (verification IN ('unverified', 'verified', 'rejected')),
  verification_reason TEXT NOT NULL DEFAULT '');
CREATE UNIQUE INDEX IF NOT EXISTS one_counted_score_per_match
  ON submissions (match_id) WHERE state = 'counted';
CREATE INDEX IF NOT EXISTS matches_by_code ON matches (code);
CREATE TABLE IF NOT EXISTS prizes (
  code TEXT PRIMARY KEY,
  submission_id INTEGER NOT NULL REFERENCES submissions (id),
  amount INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS player_progress (
  player_id INTEGER NOT NULL REFERENCES players (id),
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY (player_id, key));
CREATE TABLE IF NOT EXISTS player_installed (
  player_id INTEGER PRIMARY KEY REFERENCES players (id),
  installed_at TEXT NOT NULL);
INSERT OR IGNORE INTO player_installed VALUES (1, datetime('now', 'localtime'));
)";

// A file of the first version has the tables without the columns the lobby added. The local
// player was then named "local", a name no player chose.
constexpr const char* kFromVersion0 = R"(
ALTER TABLE players ADD COLUMN balance INTEGER NOT NULL DEFAULT 1000 CHECK (balance >= 0);
UPDATE players SET name = 'Player' WHERE id = 1 AND name = 'local';
ALTER TABLE matches ADD COLUMN code TEXT NOT NULL DEFAULT '';
ALTER TABLE matches ADD COLUMN entry_fee INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN prize INTEGER NOT NULL DEFAULT 0;
ALTER TABLE submissions ADD COLUMN submitted_at TEXT NOT NULL DEFAULT '';
)";

// The text is fetched before its length because fetching may convert the value and change its byte
// count. SQLite's pointer lasts only until the next step, hence the copy; a NULL column becomes
// "".
std::string ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(row, column));
}

// Runs a statement that returns no rows.
int Run(sqlite3* db, const Statement& statement) {
  // Callers bind without testing the statement: on a null one SQLite's bind calls just return an
  // error code. The failure to prepare is therefore still the connection's last error when it is
  // picked up here.
  if (statement == nullptr)
    return sqlite3_errcode(db);
  // Success becomes SQLITE_OK so that the result chains with the codes of Exec. A statement that
  // does return a row counts as failed here.
  const int code = sqlite3_step(statement.get());
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

// The connection's message describes its latest call, so it has to be read before a rollback or
// another statement replaces it. Without a connection only the general text of the code is left.
std::string Error(sqlite3* db, int code) {
  return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

// SQLite ends a transaction by itself on some errors, such as a full disk, and a ROLLBACK after
// that would be an error of its own. Autocommit is 0 only while a transaction is open.
void RollBackIfOpen(sqlite3* db) {
  if (sqlite3_get_autocommit(db) == 0)
    Exec(db, "ROLLBACK");
}

// The score the text stands for: decimal digits with an optional minus, nothing else.
std::optional<std::int64_t> ParseScore(std::string_view text) {
  if (text.empty())
    return std::nullopt;
  std::int64_t value = 0;
  // from_chars skips no spaces and takes no plus sign, and it reports a number beyond 64 bits as
  // an error. "-40" gives -40, while "12.5" stops at the point with text left over and so gives
  // none.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

bool HasColumn(sqlite3* db, const char* table, std::string_view column) {
  Statement info = Prepare(db, (std::string("PRAGMA table_info(") + table + ")").c_str());
  while (info && sqlite3_step(info.get()) == SQLITE_ROW) {
    if (ColumnText(info.get(), 1) == column)
      return true;
  }
  return false;
}

// A new database answers 0, as does one whose version was never set; -1 means the version could
// not be read.
int UserVersion(sqlite3* db) {
  Statement version = Prepare(db, "PRAGMA user_version");
  return version && sqlite3_step(version.get()) == SQLITE_ROW ? sqlite3_column_int(version.get(), 0)
                                                              : -1;
}

// The second version keeps each submission's recording (zlib) and what its replay said.
constexpr const char* kFromVersion1 = R"(
ALTER TABLE submissions ADD COLUMN recording BLOB;
ALTER TABLE submissions ADD COLUMN recording_bytes INTEGER NOT NULL DEFAULT 0;
ALTER TABLE submissions ADD COLUMN verification TEXT NOT NULL DEFAULT 'unverified'
  CHECK (verification IN ('unverified', 'verified', 'rejected'));
ALTER TABLE submissions ADD COLUMN verification_reason TEXT NOT NULL DEFAULT '';
)";

// Brings any earlier version of the file to this one, in the caller's transaction.
int Migrate(sqlite3* db) {
  const int version = UserVersion(db);
  // The tables are still gone through at the current version: their IF NOT EXISTS and OR IGNORE
  // clauses leave what is there alone and add what is absent.
  if (version == kSchemaVersion)
    return Exec(db, kTables);
  if (version > kSchemaVersion || version < 0)
    return SQLITE_CANTOPEN;  // written by a newer game: better left as it is than half-read
  int code = SQLITE_OK;
  // Version 0 may also be an empty new file, so the columns decide which steps run. A new file has
  // no players table and skips both; one from before the balance column gets this step and, as its
  // submissions have no recording either, the next one too.
  if (HasColumn(db, "players", "name") && !HasColumn(db, "players", "balance"))
    code = Exec(db, kFromVersion0);
  if (code == SQLITE_OK && HasColumn(db, "submissions", "score") &&
      !HasColumn(db, "submissions", "recording"))
    code = Exec(db, kFromVersion1);
  // This has to follow the added columns: an existing table is left as it is, but the index on
  // matches (code) is created here and needs that column.
  if (code == SQLITE_OK)
    code = Exec(db, kTables);
  if (code == SQLITE_OK)
    code = Exec(db, ("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
  return code;
}

// Runs `write` in one transaction; rolls back and says why when a step fails.
template <typename Write>
bool InTransaction(sqlite3* db, std::string& error, Write write) {
  // IMMEDIATE takes the write lock at the start, so what `write` reads cannot be changed by
  // another connection before it writes. `write` returns an SQLite code, and anything but
  // SQLITE_OK undoes all its steps.
  int code = Exec(db, "BEGIN IMMEDIATE");
  if (code == SQLITE_OK)
    code = write();
  if (code == SQLITE_OK)
    code = Exec(db, "COMMIT");
  if (code != SQLITE_OK) {
    // A text `write` has set itself, such as the one about the entry fee, is kept. Callers must
    // pass `error` in empty, or an old text hides SQLite's message, which is read here because the
    // rollback would replace it.
    if (error.empty())
      error = Error(db, code);
    RollBackIfOpen(db);
    return false;
  }
  return true;
}

std::vector<unsigned char> Compressed(const std::string& text) {
  // The bound is the largest size the packed text can have; compress2 then sets `size` to what it
  // wrote, and the vector is cut to that. If packing fails the result is empty, which Uncompressed
  // later turns into "".
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::vector<unsigned char> packed(size);
  if (compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(text.data()),
                static_cast<uLong>(text.size()), Z_BEST_COMPRESSION) != Z_OK) {
    return {};
  }
  packed.resize(size);
  return packed;
}

// "" for a blob that does not unpack to `bytes` bytes, which no replay would take.
std::string Uncompressed(const unsigned char* blob, std::size_t size, std::size_t bytes) {
  // `bytes` comes from the file, so it is held to the limit before a buffer of that size is
  // allocated.
  if (blob == nullptr || bytes == 0 || bytes > kMaxRecordingBytes)
    return "";
  std::string text(bytes, '\0');
  uLongf unpacked = static_cast<uLongf>(bytes);
  // A text longer than the buffer makes uncompress fail, but a shorter one succeeds and only
  // lowers `unpacked`, so the length is compared as well.
  if (uncompress(reinterpret_cast<Bytef*>(text.data()), &unpacked, blob,
                 static_cast<uLong>(size)) != Z_OK ||
      unpacked != bytes) {
    return "";
  }
  return text;
}

}  // namespace

PlatformRecords::PlatformRecords(const std::string& path) {
  if (!path.empty())
    OpenFile(path);
  // Connect leaves db_ null when it fails, so this one test covers both the empty path and a file
  // that could not be used.
  if (db_ == nullptr) {
    std::string error;
    if (Connect(":memory:", error) != SQLITE_OK)
      Log::Fatal("LocalTournament: cannot start a database in memory (" + error + ")");
  }
}

PlatformRecords::~PlatformRecords() {
  // LocalTournament declares its records before the members it builds on their handle, so those
  // are destroyed before the connection closes. Closing a null handle does nothing.
  sqlite3_close(db_);
}

// Ends in one of two ways: connected to the file with persistent_ set, or with db_ null and the
// reason in notice_, after which the constructor falls back to memory. A damaged file is renamed,
// not deleted, and a new one takes its place.
void PlatformRecords::OpenFile(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  std::error_code fsError;
  // A bare file name has no folder to create, and a folder that already exists is no error.
  if (!folder.empty())
    fs::create_directories(folder, fsError);
  if (fsError) {
    notice_ = "cannot create folder " + folder.string() + ": " + fsError.message();
  } else {
    std::string error;
    int code = Connect(path, error);
    // Connect has already closed its handle, so the file is free to be renamed. If the rename
    // fails, `code` still holds the damage, and the path below reports it without trying the file
    // again.
    if (IsDamaged(code)) {
      const std::string aside = AsideName(path);
      fs::rename(path, aside, fsError);
      if (fsError) {
        notice_ = "it is damaged (" + error + ") and cannot be moved to " + aside + " (" +
                  fsError.message() + ")";
      } else {
        Log::Warning("LocalTournament: " + path + " is damaged (" + error + "); moved it to " +
                     aside + " and started a new one");
        code = Connect(path, error);
      }
    }
    if (code == SQLITE_OK) {
      persistent_ = true;
      path_ = path;
      return;
    }
    // A failed rename has already left a fuller reason, which Connect's message must not
    // overwrite.
    if (notice_.empty())
      notice_ = error;
  }
  Log::Warning("LocalTournament: cannot use " + path + " (" + notice_ +
               "); keeping the results in memory only");
}

// Leaves db_ open with its tables at the current version, or closed and null; no half-prepared
// connection stays behind. Each step runs only if the one before it succeeded.
int PlatformRecords::Connect(const std::string& path, std::string& error) {
  int code =
      sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code == SQLITE_OK) {
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    code = Exec(db_, "PRAGMA foreign_keys = ON");
  }
  // The write lock is held before Migrate reads the version, so of two programs starting on one
  // old file the second waits and then finds it already upgraded.
  if (code == SQLITE_OK)
    code = Exec(db_, "BEGIN IMMEDIATE");
  if (code == SQLITE_OK)
    code = Migrate(db_);
  if (code == SQLITE_OK)
    code = Exec(db_, "COMMIT");
  if (code != SQLITE_OK) {
    // Migrate's own refusal comes without any SQLite error on the connection, which tells it from
    // a file SQLite itself could not open. The text is settled before the rollback, which would
    // change the connection's last error.
    error = code == SQLITE_CANTOPEN && db_ != nullptr && sqlite3_errcode(db_) == SQLITE_OK
                ? "written by a newer version of the game"
                : Error(db_, code);
    if (db_ != nullptr)
      RollBackIfOpen(db_);
    // A failed open usually still hands back a handle that needs closing. The null afterwards is
    // what the constructor tests and what keeps the destructor from closing it twice.
    sqlite3_close(db_);
    db_ = nullptr;
  }
  return code;
}

PlayerRecord PlatformRecords::Player() const {
  PlayerRecord player;
  Statement row =
      Prepare(db_, "SELECT name, balance, music_volume, effects_volume FROM players WHERE id = ?1");
  sqlite3_bind_int64(row.get(), 1, kLocalPlayer);
  // If the row cannot be read, the caller gets PlayerRecord's initial values and no error.
  if (row && sqlite3_step(row.get()) == SQLITE_ROW) {
    player.name = ColumnText(row.get(), 0);
    player.balance = sqlite3_column_int64(row.get(), 1);
    player.musicVolume = static_cast<float>(sqlite3_column_double(row.get(), 2));
    player.effectsVolume = static_cast<float>(sqlite3_column_double(row.get(), 3));
  }
  return player;
}

bool PlatformRecords::SetName(const std::string& name, std::string& error) {
  Statement update = Prepare(db_, "UPDATE players SET name = ?1 WHERE id = ?2");
  // A bound name may hold quotes or SQL and is still stored as plain text. The single UPDATE is a
  // transaction of its own and needs no InTransaction.
  BindText(update.get(), 1, name);
  sqlite3_bind_int64(update.get(), 2, kLocalPlayer);
  const int code = Run(db_, update);
  if (code != SQLITE_OK)
    error = Error(db_, code);
  return code == SQLITE_OK;
}

bool PlatformRecords::SetVolume(const char* column, float volume, std::string& error) {
  // A parameter cannot stand for a column name, so `column` is pasted in and must be a fixed name
  // from the code, such as music_volume. The table's CHECK refuses a volume outside 0 to 1, and
  // that comes back as `error`.
  const std::string sql = std::string("UPDATE players SET ") + column + " = ?1 WHERE id = ?2";
  Statement update = Prepare(db_, sql.c_str());
  sqlite3_bind_double(update.get(), 1, volume);
  sqlite3_bind_int64(update.get(), 2, kLocalPlayer);
  const int code = Run(db_, update);
  if (code != SQLITE_OK)
    error = Error(db_, code);
  return code == SQLITE_OK;
}

// Fee and match row are written together, so no fee is lost on a match that was not recorded. `id`
// means something only when this returns true, since it is also set when the insert or the commit
// fails.
bool PlatformRecords::Enter(const MatchEntry& entry, std::int64_t& id, std::string& error) {
  return InTransaction(db_, error, [&]() -> int {
    if (entry.entryFee > 0) {
      // The condition on the balance makes the check and the payment one step: with a fee of 100,
      // a balance of 100 goes to 0, while 99 matches no row and stays.
      Statement pay =
          Prepare(db_, "UPDATE players SET balance = balance - ?1 WHERE id = ?2 AND balance >= ?1");
      sqlite3_bind_int64(pay.get(), 1, entry.entryFee);
      sqlite3_bind_int64(pay.get(), 2, kLocalPlayer);
      if (const int code = Run(db_, pay); code != SQLITE_OK)
        return code;
      // No changed row is no error to SQLite, so the message is set here, and the constraint code
      // serves to make InTransaction roll back.
      if (sqlite3_changes(db_) == 0) {
        error = "The balance cannot pay the entry fee of " + std::to_string(entry.entryFee) + ".";
        return SQLITE_CONSTRAINT;
      }
    }
    Statement start = Prepare(db_,
                              "INSERT INTO matches (player_id, seed, length_seconds, is_cash, "
                              "code, entry_fee, prize) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    sqlite3_bind_int64(start.get(), 1, kLocalPlayer);
    // The seed uses all 64 unsigned bits, which SQLite's signed integers cannot hold, so it is
    // kept as decimal text.
    BindText(start.get(), 2, std::to_string(entry.seed));
    sqlite3_bind_double(start.get(), 3, entry.lengthSeconds);
    sqlite3_bind_int(start.get(), 4, entry.isCash ? 1 : 0);
    BindText(start.get(), 5, entry.code);
    sqlite3_bind_int(start.get(), 6, entry.entryFee);
    sqlite3_bind_int(start.get(), 7, entry.prize);
    const int code = Run(db_, start);
    id = sqlite3_last_insert_rowid(db_);
    return code;
  });
}

// Stores the score as pending without judging its text; that is left to Resolve, so even a
// malformed score is on record. The lone INSERT commits before this returns, and an `entry` that
// is no match's id fails on the foreign key.
bool PlatformRecords::Submit(std::int64_t entry, const std::string& score, const std::string& when,
                             const std::string& recording, std::int64_t& id, std::string& error) {
  Statement insert = Prepare(db_,
                             "INSERT INTO submissions (match_id, score, state, submitted_at, "
                             "recording, recording_bytes) VALUES (?1, ?2, 'pending', ?3, ?4, ?5)");
  sqlite3_bind_int64(insert.get(), 1, entry);
  BindText(insert.get(), 2, score);
  BindText(insert.get(), 3, when);
  const std::vector<unsigned char> packed = Compressed(recording);
  // Without a recording the fourth parameter stays unbound, which SQLite stores as NULL. The fifth
  // holds the unpacked length, which Uncompressed needs to size its buffer.
  if (!recording.empty())
    sqlite3_bind_blob(insert.get(), 4, packed.data(), static_cast<int>(packed.size()),
                      SQLITE_TRANSIENT);
  sqlite3_bind_int64(insert.get(), 5, static_cast<std::int64_t>(recording.size()));
  const int code = Run(db_, insert);
  if (code != SQLITE_OK) {
    error = Error(db_, code);
    return false;
  }
  id = sqlite3_last_insert_rowid(db_);
  return true;
}

bool PlatformRecords::Resolve(std::int64_t submission, const std::optional<std::string>& injected,
                              Submission& answer, std::string& error) {
  // Settles a pending submission once, and gives a settled one's recorded answer back unchanged,
  // so a repeated call cannot pay again. The lock taken at the start keeps the state read here
  // true until it is written.
  return InTransaction(db_, error, [&]() -> int {
    Statement read = Prepare(db_,
                             "SELECT score, state, reason, EXISTS (SELECT 1 FROM "
                             "submissions AS other WHERE other.match_id = submissions.match_id AND "
                             "other.state = 'counted') FROM submissions WHERE id = ?1");
    sqlite3_bind_int64(read.get(), 1, submission);
    int code = read ? sqlite3_step(read.get()) : sqlite3_errcode(db_);
    if (code == SQLITE_DONE) {
      error = "the submission is gone from the file";  // only a hand from outside takes it
      return SQLITE_NOTFOUND;
    }
    if (code != SQLITE_ROW)
      return code;
    answer = {ColumnText(read.get(), 0), ColumnText(read.get(), 1), ColumnText(read.get(), 2)};
    const bool entryCounts = sqlite3_column_int(read.get(), 3) != 0;
    // The fields are copied out by now, so the read can end before its row is updated.
    read.reset();
    if (answer.state != "pending")
      return SQLITE_OK;
    // The order of the tests matters: a failed score does not use up the match's one count. If
    // "abc", "500" and "700" are resolved in that order, the first fails, 500 counts and 700 is
    // ignored although it is higher.
    if (injected) {
      answer = {answer.score, "failed", *injected};
    } else if (!ParseScore(answer.score)) {
      answer = {answer.score, "failed", Quoted(answer.score) + " is not a decimal integer"};
    } else if (entryCounts) {
      answer = {answer.score, "ignored", "the match already counts a score"};
    } else {
      answer = {answer.score, "counted", ""};
    }
    Statement update = Prepare(db_, "UPDATE submissions SET state = ?1, reason = ?2 WHERE id = ?3");
    BindText(update.get(), 1, answer.state);
    BindText(update.get(), 2, answer.reason);
    sqlite3_bind_int64(update.get(), 3, submission);
    code = Run(db_, update);
    // Paid in the same transaction, so a score is never left counted with its prize step undone by
    // an error.
    if (code == SQLITE_OK && answer.state == "counted")
      code = PayPrize(submission);
    return code;
  });
}

// Runs inside Resolve's transaction. With a balance of 1000, a fee of 100 and a prize of 180,
// Enter leaves 900 and this makes it 1080; a second entry of the same code pays its fee and, when
// it counts, gets nothing.
int PlatformRecords::PayPrize(std::int64_t submission) {
  Statement grant = Prepare(db_,
                            "INSERT OR IGNORE INTO prizes (code, submission_id, amount) "
                            "SELECT matches.code, ?1, matches.prize FROM submissions JOIN matches "
                            "ON matches.id = submissions.match_id WHERE submissions.id = ?1 AND "
                            "matches.is_cash = 1 AND matches.prize > 0 AND matches.code <> ''");
  sqlite3_bind_int64(grant.get(), 1, submission);
  int code = Run(db_, grant);
  // No inserted row means there is nothing to pay: the code already has its prize, or the match is
  // a practice one, has no code or has no prize. That is a success, and the balance must stay as
  // it is.
  if (code != SQLITE_OK || sqlite3_changes(db_) == 0)
    return code;
  Statement pay = Prepare(db_,
                          "UPDATE players SET balance = balance + (SELECT amount FROM prizes "
                          "WHERE submission_id = ?1) WHERE id = ?2");
  sqlite3_bind_int64(pay.get(), 1, submission);
  sqlite3_bind_int64(pay.get(), 2, kLocalPlayer);
  code = Run(db_, pay);
  if (code == SQLITE_OK)
    Log::Info("LocalTournament: the cash match's prize is paid");
  return code;
}

bool PlatformRecords::Verified(std::int64_t submission, bool verified, const std::string& reason,
                               std::string& error) {
  // The condition on 'unverified' makes the first verdict final. A later one, or one for an
  // unknown id, changes no row and still returns true.
  Statement update = Prepare(db_,
                             "UPDATE submissions SET verification = ?1, verification_reason = ?2 "
                             "WHERE id = ?3 AND verification = 'unverified'");
  BindText(update.get(), 1, verified ? "verified" : "rejected");
  BindText(update.get(), 2, reason);
  sqlite3_bind_int64(update.get(), 3, submission);
  const int code = Run(db_, update);
  if (code != SQLITE_OK)
    error = Error(db_, code);
  return code == SQLITE_OK;
}

std::vector<UnverifiedScore> PlatformRecords::Unverified() const {
  std::vector<UnverifiedScore> scores;
  // Ignored, failed and pending submissions are left out because Results ranks only counted ones.
  Statement rows = Prepare(db_,
                           "SELECT submissions.id, submissions.score, submissions.recording, "
                           "submissions.recording_bytes, matches.seed, matches.length_seconds, "
                           "matches.is_cash, matches.code FROM submissions JOIN matches ON "
                           "matches.id = submissions.match_id WHERE submissions.state = "
                           "'counted' AND submissions.verification = 'unverified' ORDER BY "
                           "submissions.id");
  while (rows && sqlite3_step(rows.get()) == SQLITE_ROW) {
    UnverifiedScore score;
    score.submission = sqlite3_column_int64(rows.get(), 0);
    score.score = ColumnText(rows.get(), 1);
    // The blob belongs to SQLite until the next step, so it is unpacked within this turn of the
    // loop. A row without a recording, as in a file upgraded from an earlier version, gives a null
    // pointer and thus "".
    const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(rows.get(), 2));
    const int blobBytes = sqlite3_column_bytes(rows.get(), 2);
    score.recording = Uncompressed(blob, static_cast<std::size_t>(blobBytes),
                                   static_cast<std::size_t>(sqlite3_column_int64(rows.get(), 3)));
    // Undoes the std::to_string in Enter. The column must hold a decimal number, since stoull
    // throws on text it cannot read.
    score.match.seed = std::stoull(ColumnText(rows.get(), 4));
    score.match.lengthSeconds = sqlite3_column_double(rows.get(), 5);
    score.match.isCash = sqlite3_column_int(rows.get(), 6) != 0;
    score.match.code = ColumnText(rows.get(), 7);
    scores.push_back(std::move(score));
  }
  return scores;
}

std::vector<std::int64_t> PlatformRecords::Pending() const {
  std::vector<std::int64_t> pending;
  // Oldest first matters when several submissions of one match are pending: the first one resolved
  // with a valid score is the one that counts.
  Statement rows = Prepare(db_, "SELECT id FROM submissions WHERE state = 'pending' ORDER BY id");
  while (rows && sqlite3_step(rows.get()) == SQLITE_ROW)
    pending.push_back(sqlite3_column_int64(rows.get(), 0));
  return pending;
}

std::vector<Submission> PlatformRecords::Submissions(std::int64_t entry) const {
  std::vector<Submission> submissions;
  Statement rows =
      Prepare(db_, "SELECT score, state, reason FROM submissions WHERE match_id = ?1 ORDER BY id");
  sqlite3_bind_int64(rows.get(), 1, entry);
  while (rows && sqlite3_step(rows.get()) == SQLITE_ROW) {
    submissions.push_back(
        {ColumnText(rows.get(), 0), ColumnText(rows.get(), 1), ColumnText(rows.get(), 2)});
  }
  return submissions;
}

std::optional<std::int64_t> PlatformRecords::CountedScore(std::int64_t entry) const {
  Statement row =
      Prepare(db_, "SELECT score FROM submissions WHERE match_id = ?1 AND state = 'counted'");
  sqlite3_bind_int64(row.get(), 1, entry);
  // The unique index allows at most one counted row per match, so the first row is the answer. Its
  // text parses, as Resolve counts nothing that ParseScore refuses.
  if (!row || sqlite3_step(row.get()) != SQLITE_ROW)
    return std::nullopt;
  return ParseScore(ColumnText(row.get(), 0));
}

MatchResults PlatformRecords::Results(std::int64_t entry, bool verifying) const {
  MatchResults results;
  results.balance = Player().balance;
  Statement match =
      Prepare(db_, "SELECT code, length_seconds, is_cash, prize FROM matches WHERE id = ?1");
  sqlite3_bind_int64(match.get(), 1, entry);
  // With no such match, as before the first one is entered, the results carry the balance and no
  // rows.
  if (!match || sqlite3_step(match.get()) != SQLITE_ROW)
    return results;
  results.code = ColumnText(match.get(), 0);
  results.lengthSeconds = static_cast<int>(sqlite3_column_double(match.get(), 1));
  results.isCash = sqlite3_column_int(match.get(), 2) != 0;
  // A match without a code is one entry alone: nothing else can be the same match. Where the
  // platform verifies, only a verified score ranks.
  Statement rows = Prepare(
      db_,
      "SELECT players.name, submissions.score, submissions.submitted_at, "
      "submissions.match_id = ?1, submissions.state = 'counted' AND (?3 = 0 OR "
      "submissions.verification = 'verified'), submissions.state, submissions.verification, "
      "submissions.verification_reason FROM submissions "
      "JOIN matches ON matches.id = submissions.match_id "
      "JOIN players ON players.id = matches.player_id "
      "WHERE (submissions.state = 'counted' AND (matches.id = ?1 OR (?2 <> '' AND matches.code = "
      "?2))) OR (submissions.match_id = ?1 AND submissions.state = 'pending') "
      "ORDER BY 5 DESC, CAST(submissions.score AS INTEGER) DESC, "
      "submissions.submitted_at, submissions.id");
  // The rows are the counted scores of this match and of other entries with its code, plus this
  // match's own pending ones. Sorting starts with column 5, whether the row ranks, then takes the
  // score as a number, because as text "900" would come before "1000"; on a tie the earlier
  // submission goes first.
  sqlite3_bind_int64(rows.get(), 1, entry);
  BindText(rows.get(), 2, results.code);
  sqlite3_bind_int(rows.get(), 3, verifying ? 1 : 0);
  // Ranked rows come first, so the ranks run 1, 2, 3 without gaps, and equal scores get successive
  // ranks. While verifying, verified scores of 900 and 1000 and a rejected 2000 give 1000 rank 1,
  // 900 rank 2 and then 2000 with rank 0.
  int rank = 0;
  while (rows && sqlite3_step(rows.get()) == SQLITE_ROW) {
    const bool ranked = sqlite3_column_int(rows.get(), 4) != 0;
    ResultRow row{ranked ? ++rank : 0,
                  ColumnText(rows.get(), 0),
                  ColumnText(rows.get(), 1),
                  ColumnText(rows.get(), 2),
                  sqlite3_column_int(rows.get(), 3) != 0,
                  ""};
    // Pending is tested first because such a row is also still unverified and would otherwise show
    // as "verifying". A counted, unverified score keeps an empty check when the platform does not
    // verify.
    const std::string verification = ColumnText(rows.get(), 6);
    if (ColumnText(rows.get(), 5) == "pending")
      row.check = "waiting";
    else if (verification == "verified")
      row.check = "verified";
    else if (verification == "rejected")
      row.check = "rejected: " + ColumnText(rows.get(), 7);
    else if (verifying)
      row.check = "verifying";
    results.rows.push_back(std::move(row));
  }
  // Looks for a prize won by this entry's own submission; one paid to another entry of the same
  // code is not shown here.
  Statement prize = Prepare(db_,
                            "SELECT prizes.amount FROM prizes JOIN submissions ON submissions.id "
                            "= prizes.submission_id WHERE submissions.match_id = ?1");
  sqlite3_bind_int64(prize.get(), 1, entry);
  if (prize && sqlite3_step(prize.get()) == SQLITE_ROW)
    results.prize = "You won " + std::to_string(sqlite3_column_int64(prize.get(), 0)) + " coins";
  return results;
}

}  // namespace platform
