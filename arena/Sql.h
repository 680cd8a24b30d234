#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The little the storage needs of an SQL database, so its rules are written once for SQLite and
// PostgreSQL alike. Statements take their values as `$1`, `$2`… parameters only: no value ever
// becomes part of a statement's text.
namespace arena {

using SqlParam = std::variant<std::int64_t, std::string>;

struct SqlRow {
  std::vector<std::optional<std::string>> cells;
  const std::string& Text(std::size_t column) const;
  std::int64_t Int(std::size_t column) const;
  std::optional<std::int64_t> MaybeInt(std::size_t column) const;
};

struct SqlResult {
  std::vector<SqlRow> rows;
  std::int64_t affected = 0;  // rows changed by an INSERT, UPDATE or DELETE
};

class SqlTransaction {
 public:
  virtual ~SqlTransaction() = default;  // rolls back what was not committed
  virtual SqlResult Run(std::string_view statement, const std::vector<SqlParam>& params = {}) = 0;
  // Statements separated by semicolons, with no parameters: a migration's text.
  virtual void Script(std::string_view statements) = 0;
  virtual void Commit() = 0;
};

class SqlDatabase {
 public:
  virtual ~SqlDatabase() = default;
  // A write takes the database's write lock (or the rows' locks) as it goes; a read sees one
  // consistent moment.
  virtual std::unique_ptr<SqlTransaction> Begin(bool write) = 0;
  // " FOR UPDATE" where rows can be locked one by one, "" where the whole database is.
  virtual std::string_view LockRows() const = 0;
  // The same, for a queue's claim: rows another transaction holds are passed over.
  virtual std::string_view LockRowsSkipLocked() const = 0;
  // What keeps two processes that start at once from migrating the same database together.
  virtual std::string_view MigrationLock() const = 0;
};

}  // namespace arena
