/*
 * Opens the PostgreSQL database and migrates it before the SqlStorage base takes ownership, so no
 * storage call meets an older schema.
 */
#include "arena/PostgresStorage.h"

#include "arena/Migrations.h"
#include "arena/PostgresDatabase.h"

namespace arena {
namespace {

std::unique_ptr<SqlDatabase> Migrated(const std::string& url) {
  auto database = std::make_unique<PostgresDatabase>(url);
  Migrate(*database, PostgresMigrations());
  return database;
}

}  // namespace

PostgresStorage::PostgresStorage(const std::string& url) : SqlStorage(Migrated(url)) {}

}  // namespace arena
