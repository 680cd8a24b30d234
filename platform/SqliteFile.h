#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

// What the engine's two keepers of SQLite files (the key-value store and the embedded platform)
// share: prepared statements that finalise themselves, fixed SQL run at once, text bound as a
// parameter, and the rescue of a damaged file.
namespace platform::sqlite {

// How long a read or a write waits for another process's lock before giving up on the file: long
// enough that a second copy of the game starting or saving does not push this one into memory,
// short enough that a start-up or an exit stalls no more than a moment.
inline constexpr int kBusyTimeoutMs = 2000;

struct StatementCloser {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

Statement Prepare(sqlite3* db, const char* sql);
// Only for fixed SQL text; whatever comes from outside goes through bound parameters.
int Exec(sqlite3* db, const char* sql);
void BindText(sqlite3_stmt* statement, int index, std::string_view text);
// What SQLite says of a file that is damaged rather than busy or unwritable.
bool IsDamaged(int code);
// A name beside `path` that no file holds yet, so an earlier rescued file is never overwritten.
std::string AsideName(const std::string& path);

}  // namespace platform::sqlite
