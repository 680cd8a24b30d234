/*
 * Wraps the SQLite calls for preparing, running and binding, tells damage from other errors, and
 * picks an unused name for a rescued file.
 */
#include "platform/SqliteFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/DateTime.h"

namespace platform::sqlite {

Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  // On failure SQLite leaves the pointer null, so the caller gets an empty Statement.
  sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  return Statement(statement);
}

int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

bool IsDamaged(int code) {
  // Extended result codes carry the primary code in their low byte.
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string AsideName(const std::string& path) {
  const DateTime now = SystemClock{}.Now();
  char stamp[80];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day,
                now.hour, now.minute, now.second);
  const std::string base = path + ".corrupt-" + stamp;
  std::string name = base;
  std::error_code error;
  // A second rescue within the same second gets "-1", a third "-2".
  for (int n = 1; std::filesystem::exists(name, error); ++n)
    name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace platform::sqlite
