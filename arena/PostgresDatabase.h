#pragma once

#include <memory>
#include <mutex>
#include <pqxx/pqxx>
#include <string>
#include <vector>

#include "arena/Sql.h"

// PostgreSQL through libpqxx: a pool of connections, one a transaction, each transaction READ
// COMMITTED with the rows it changes locked. A connection that broke is dropped and the next
// transaction opens a new one, so a restarted database server is picked up again by itself.
namespace arena {

class PostgresDatabase : public SqlDatabase {
 public:
  explicit PostgresDatabase(std::string url);

  std::unique_ptr<SqlTransaction> Begin(bool write) override;
  std::string_view LockRows() const override { return " FOR UPDATE"; }
  std::string_view LockRowsSkipLocked() const override { return " FOR UPDATE SKIP LOCKED"; }
  std::string_view MigrationLock() const override { return "SELECT pg_advisory_xact_lock(727165)"; }

  std::unique_ptr<pqxx::connection> Acquire();
  void Release(std::unique_ptr<pqxx::connection> connection);

 private:
  std::string url_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<pqxx::connection>> idle_;
};

}  // namespace arena
