#pragma once

#include <string_view>
#include <vector>

#include "arena/Sql.h"

// The schema, step by step as it grew: each step is applied once, in order, in one transaction
// with the note that it was, so a database of any age is brought up to date and a step that
// fails leaves it as it was.
namespace arena {

struct Migration {
  int version = 0;
  std::string_view name;
  std::string_view statements;
};

// Built from the files in arena/migrations/sqlite and arena/migrations/postgres.
const std::vector<Migration>& SqliteMigrations();
const std::vector<Migration>& PostgresMigrations();

// The version the database is at after it.
int Migrate(SqlDatabase& database, const std::vector<Migration>& migrations);

}  // namespace arena
