/*
 * Runs SQL transactions over a pool of SQLite connections. A transaction takes an idle connection,
 * or opens a new one when none is idle, and gives it back when destroyed. Write transactions of
 * this process first queue on one mutex, then take SQLite's own write lock, which also holds off
 * other processes. The database object must outlive its transactions, which keep a reference to
 * it.
 */
#include "arena/SqliteDatabase.h"

#include <string>

#include "arena/Storage.h"

namespace arena {
namespace {

constexpr int kBusyWaitMilliseconds = 5000;

// Lock, open, I/O and disk-full errors become StorageUnavailable, which tells the caller to try
// again; the rest, such as a broken constraint, become a plain runtime_error.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  const int code = sqlite3_errcode(db);
  const std::string message = what + ": " + sqlite3_errmsg(db);
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_CANTOPEN ||
      code == SQLITE_IOERR || code == SQLITE_FULL)
    throw StorageUnavailable(message);
  throw std::runtime_error(message);
}

class SqliteTransaction : public SqlTransaction {
 public:
  SqliteTransaction(SqliteDatabase& database, bool write)
      : database_(database),
        writing_(database.Writers(), std::defer_lock),
        db_(database.Acquire()) {
    // Readers skip this queue: under WAL they can read while one writer writes.
    if (write)
      writing_.lock();
    if (sqlite3_exec(db_, write ? "BEGIN IMMEDIATE" : "BEGIN", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
      // The destructor does not run when a constructor throws, so the connection goes back by
      // hand. The message is copied first, as another thread may use the connection once it is
      // released.
      const std::string message = sqlite3_errmsg(db_);
      database_.Release(db_);
      throw StorageUnavailable("the database is busy: " + message);
    }
  }

  ~SqliteTransaction() override {
    // Without a successful Commit the work is undone. The body runs before writing_ unlocks, so
    // the next writer starts after this transaction has ended.
    if (!done_)
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    database_.Release(db_);
  }

  SqlResult Run(std::string_view statement, const std::vector<SqlParam>& params) override {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, statement.data(), static_cast<int>(statement.size()), &stmt,
                           nullptr) != SQLITE_OK)
      Fail(db_, "a statement could not be prepared");
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(stmt, sqlite3_finalize);
    for (std::size_t i = 0; i < params.size(); ++i) {
      // SQLite treats $1 as a name, not a position: in a statement that mentions $2 before $1, $2
      // has index 1. So params[0] is looked up as "$1", and a parameter the statement never
      // mentions is skipped.
      const std::string name = "$" + std::to_string(i + 1);
      const int index = sqlite3_bind_parameter_index(stmt, name.c_str());
      if (index == 0)
        continue;
      // SQLITE_STATIC makes SQLite keep a pointer instead of a copy; params outlives the
      // statement, which is finalized before Run returns.
      const int bound =
          std::holds_alternative<std::int64_t>(params[i])
              ? sqlite3_bind_int64(stmt, index, std::get<std::int64_t>(params[i]))
              : sqlite3_bind_text64(stmt, index, std::get<std::string>(params[i]).data(),
                                    std::get<std::string>(params[i]).size(), SQLITE_STATIC,
                                    SQLITE_UTF8);
      if (bound != SQLITE_OK)
        Fail(db_, "a value could not be bound");
    }
    SqlResult result;
    for (;;) {
      const int step = sqlite3_step(stmt);
      if (step == SQLITE_DONE)
        break;
      if (step != SQLITE_ROW)
        Fail(db_, "a statement failed");
      SqlRow row;
      const int columns = sqlite3_column_count(stmt);
      for (int c = 0; c < columns; ++c) {
        if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
          row.cells.emplace_back();
        } else {
          // The text call must precede the byte count, since it converts the value: the integer 42
          // becomes "42", length 2.
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
          row.cells.emplace_back(std::string(text, sqlite3_column_bytes(stmt, c)));
        }
      }
      result.rows.push_back(std::move(row));
    }
    result.affected = sqlite3_changes64(db_);
    return result;
  }

  void Script(std::string_view statements) override {
    const std::string text(statements);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      Fail(db_, "a migration failed");
  }

  void Commit() override {
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
      Fail(db_, "a transaction could not be committed");
    // Set only after success, so a failed COMMIT is still rolled back by the destructor.
    done_ = true;
  }

 private:
  SqliteDatabase& database_;
  std::unique_lock<std::mutex> writing_;
  sqlite3* db_;
  bool done_ = false;
};

}  // namespace

SqliteDatabase::SqliteDatabase(std::string path) : path_(std::move(path)) {
  Release(Acquire());  // fails here, at the start, on a file that cannot be opened
}

SqliteDatabase::~SqliteDatabase() {
  for (sqlite3* db : idle_)
    sqlite3_close(db);
}

std::unique_ptr<SqlTransaction> SqliteDatabase::Begin(bool write) {
  return std::make_unique<SqliteTransaction>(*this, write);
}

sqlite3* SqliteDatabase::Acquire() {
  {
    // The lock covers only the list, so opening a file does not hold up other threads. The pool
    // has no upper limit.
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!idle_.empty()) {
      sqlite3* db = idle_.back();
      idle_.pop_back();
      return db;
    }
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    const std::string message = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    // A failed open can still leave a handle to close; closing null does nothing.
    sqlite3_close(db);
    throw StorageUnavailable("the database " + path_ + " cannot be opened: " + message);
  }
  sqlite3_busy_timeout(db, kBusyWaitMilliseconds);
  // Foreign keys and the synchronous level are settings of a connection, not of the file, so each
  // new connection needs them.
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON",
               nullptr, nullptr, nullptr);
  return db;
}

void SqliteDatabase::Release(sqlite3* connection) {
  const std::lock_guard<std::mutex> lock(mutex_);
  idle_.push_back(connection);
}

}  // namespace arena
