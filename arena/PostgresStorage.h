#pragma once

#include <string>

#include "arena/SqlStorage.h"

// The arena on PostgreSQL: any number of server and worker processes on any hosts share it;
// rows are locked one by one and the workers' queue passes over the rows another holds.
namespace arena {

class PostgresStorage : public SqlStorage {
 public:
  // `url` as libpq takes it ("postgresql://user@host:port/db" or "host=… dbname=…"). Brings the
  // schema up to date; throws StorageUnavailable when the server does not answer.
  explicit PostgresStorage(const std::string& url);
};

}  // namespace arena
