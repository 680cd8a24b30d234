/*
 * Brings a schema up to date in one write transaction, so the steps and their version rows are
 * committed together or not at all.
 */
#include "arena/Migrations.h"

#include <memory>
#include <string>

namespace arena {

int Migrate(SqlDatabase& database, const std::vector<Migration>& migrations) {
  const std::unique_ptr<SqlTransaction> tx = database.Begin(true);
  // Taken before the version is read; otherwise two processes could both read 3 and both run step
  // 4.
  if (!database.MigrationLock().empty())
    tx->Run(database.MigrationLock());
  tx->Script(
      "CREATE TABLE IF NOT EXISTS schema_migrations (version BIGINT PRIMARY KEY, name TEXT NOT "
      "NULL)");
  const SqlResult applied = tx->Run("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
  int version = static_cast<int>(applied.rows.at(0).Int(0));
  for (const Migration& migration : migrations) {
    // With 3 recorded, steps 1 to 3 are skipped and 4 runs, which relies on the list being in
    // ascending order.
    if (migration.version <= version)
      continue;
    tx->Script(migration.statements);
    tx->Run("INSERT INTO schema_migrations (version, name) VALUES ($1, $2)",
            {std::int64_t{migration.version}, std::string(migration.name)});
    version = migration.version;
  }
  tx->Commit();
  return version;
}

}  // namespace arena
