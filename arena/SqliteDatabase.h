#pragma once

#include <sqlite3.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "arena/Sql.h"

// SQLite through its C API: a pool of connections to one file, one a transaction; a write begins
// IMMEDIATE, so it holds the file's write lock from its first statement and two writers never
// deadlock upgrading their locks.
namespace arena {

class SqliteDatabase : public SqlDatabase {
 public:
  explicit SqliteDatabase(std::string path);
  ~SqliteDatabase() override;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  std::unique_ptr<SqlTransaction> Begin(bool write) override;
  std::string_view LockRows() const override { return ""; }
  std::string_view LockRowsSkipLocked() const override { return ""; }
  std::string_view MigrationLock() const override { return ""; }

  sqlite3* Acquire();
  void Release(sqlite3* connection);
  // The writers of this process queue here, in turn, rather than in SQLite's busy handler,
  // which sleeps in growing steps and gives a busy server a long tail of slow answers.
  std::mutex& Writers() { return writers_; }

 private:
  std::string path_;
  std::mutex writers_;
  std::mutex mutex_;
  std::vector<sqlite3*> idle_;
};

}  // namespace arena
