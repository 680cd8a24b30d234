/*
 * Opens the SQLite file and migrates its schema before the base class receives the database, so
 * storage calls start on the migrated schema.
 */
#include "arena/SqliteStorage.h"

#include "arena/Migrations.h"
#include "arena/SqliteDatabase.h"

namespace arena {
namespace {

std::unique_ptr<SqlDatabase> Migrated(const std::string& path) {
  auto database = std::make_unique<SqliteDatabase>(path);
  Migrate(*database, SqliteMigrations());
  return database;
}

}  // namespace

SqliteStorage::SqliteStorage(const std::string& path) : SqlStorage(Migrated(path)) {}

}  // namespace arena
