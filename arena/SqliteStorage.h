#pragma once

#include <string>

#include "arena/SqlStorage.h"

// The arena on one SQLite file: no database server, one host. Its processes share the file
// (WAL journal, one writer at a time, waiting a while for the lock rather than failing).
namespace arena {

class SqliteStorage : public SqlStorage {
 public:
  // Creates the file if need be and brings its schema up to date.
  explicit SqliteStorage(const std::string& path);
};

}  // namespace arena
