/*
 * Keeps the entries in a map and mirrors them to an SQLite table. Opening reads the whole table
 * into the map; after that, reads and writes use the map, and a change leaves its key in
 * `changed_` or sets `cleared_`. Saving replays those marks on the file in one transaction and
 * drops them only once it has committed. A null `db_` means there is no usable file. Damage found
 * while opening or saving is handled alike: the file is renamed, a new one is opened and the held
 * entries are marked for writing.
 */
#include "platform/KeyValueStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/SqliteFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace sqlite;

void WarnInMemoryOnly(const std::string& path, const std::string& why) {
  Log::Warning("KeyValueStore: cannot use " + path + " (" + why +
               "); keeping values in memory only");
}

}  // namespace

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) {
  if (!path_.empty()) {
    Open();
  }
}

KeyValueStore::~KeyValueStore() {
  if (db_ != nullptr) {
    Save();
    sqlite3_close(db_);
  }
}

void KeyValueStore::Open() {
  const fs::path folder = fs::path(path_).parent_path();
  std::error_code fsError;
  // A bare file name has an empty parent, so there is no folder to create.
  if (!folder.empty()) {
    fs::create_directories(folder, fsError);
  }
  if (fsError) {
    Log::Warning("KeyValueStore: cannot create folder " + folder.string() + " (" +
                 fsError.message() + "); keeping values in memory only");
    return;
  }
  std::string error;
  const int code = Connect(error);
  if (IsDamaged(code)) {
    values_.clear();  // a damaged file keeps its rows; none is half taken over
    StartAfresh(error);
  } else if (code != SQLITE_OK) {
    WarnInMemoryOnly(path_, error);
  }
}

bool KeyValueStore::StartAfresh(const std::string& why) {
  // After a failed Connect the handle is already null, which sqlite3_close accepts. After a failed
  // save it is still open, and has to be closed before its file is renamed.
  sqlite3_close(db_);
  db_ = nullptr;
  const std::string aside = AsideName(path_);
  std::error_code fsError;
  fs::rename(path_, aside, fsError);
  if (fsError) {
    Log::Warning("KeyValueStore: " + path_ + " is damaged (" + why + ") and cannot be moved to " +
                 aside + " (" + fsError.message() + "); keeping values in memory only");
    return false;
  }
  Log::Warning("KeyValueStore: " + path_ + " is damaged (" + why + "); moved it to " + aside +
               " and started a new one");
  // Connect begins by clearing `values_`, so the entries are moved out for the call and put back
  // whether or not it succeeds.
  std::map<std::string, Value, std::less<>> held = std::move(values_);
  std::string error;
  const int code = Connect(error);
  values_ = std::move(held);
  if (code != SQLITE_OK) {
    WarnInMemoryOnly(path_, error);
    return false;
  }
  // The new file holds nothing yet, so everything in memory is still to be written.
  for (const auto& entry : values_) {
    changed_.insert(entry.first);
  }
  return true;
}

int KeyValueStore::Connect(std::string& error) {
  values_.clear();
  int code =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code == SQLITE_OK) {
    // Waits this long for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // No declared type on `value`, so SQLite keeps each value's own type: int, real or text.
    code = Exec(db_, "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value)");
  }
  // A file written by something else may hold rows this store never writes; those are skipped.
  const auto read = [](sqlite3_stmt* row) -> std::optional<Value> {
    switch (sqlite3_column_type(row, 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(row, 1);
        // A cast would change a number that doesn't fit: with a 32-bit int, 2147483648 is one too
        // many and counts as unreadable.
        if (number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
          return static_cast<int>(number);
        }
        break;
      }
      case SQLITE_FLOAT: {
        const double real = sqlite3_column_double(row, 1);
        // Infinities convert to float as they are; a finite number beyond float's range, such as
        // 1e39, is refused.
        if (!std::isfinite(real) || std::abs(real) <= std::numeric_limits<float>::max()) {
          return static_cast<float>(real);
        }
        break;
      }
      case SQLITE_TEXT:
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)),
                           sqlite3_column_bytes(row, 1));
    }
    return std::nullopt;
  };
  if (code == SQLITE_OK) {
    Statement rows = Prepare(db_, "SELECT key, value FROM entries");
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
      if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) {
        Log::Warning("KeyValueStore: " + path_ + ": ignoring an entry without a text key");
        continue;
      }
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0)),
                      sqlite3_column_bytes(rows.get(), 0));
      if (std::optional<Value> value = read(rows.get())) {
        values_[std::move(key)] = std::move(*value);
      } else {
        Log::Warning("KeyValueStore: " + path_ + ": ignoring \"" + key +
                     "\", its value is not an int, float or string");
      }
    }
    // The loop ends on the first code that isn't a row. Only SQLITE_DONE means the table was read
    // to its end; another code stays as the failure.
    if (code == SQLITE_DONE) {
      code = SQLITE_OK;
    }
  }
  // A file we may read but not write still hands over its values; only saving is lost.
  if (code == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) {
    // Turned into a failure code so that the connection is closed below, while `values_` keeps
    // what was read.
    code = SQLITE_READONLY;
    error = "the file is read-only";
  } else if (code != SQLITE_OK) {
    // A failed open usually still yields a handle that carries the message. The text is copied
    // here because closing the handle invalidates it.
    error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  }
  if (code != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
  return code;
}

bool KeyValueStore::Save() {
  if (db_ == nullptr) {
    // A store made without a path has no file by choice, so it returns false without a warning.
    if (!path_.empty()) {
      Log::Warning("KeyValueStore: not saved; " + path_ + " is unavailable");
    }
    return false;
  }
  if (!cleared_ && changed_.empty()) {
    return true;
  }
  std::string error;
  int code = Write(error);
  // A file damaged since it was opened would fail this save and every later one; a new file
  // takes what memory holds, which is the whole store.
  if (IsDamaged(code)) {
    if (!StartAfresh(error)) {
      return false;
    }
    // Tried once more only. StartAfresh has marked every held entry, so this writes the whole
    // store; if it fails too, the warning below ends the save.
    code = Write(error);
  }
  if (code != SQLITE_OK) {
    Log::Warning("KeyValueStore: saving " + path_ + " failed (" + error +
                 "); changes kept in memory");
    return false;
  }
  // Reached only after a commit, so a failed save leaves its marks for the next one.
  changed_.clear();
  cleared_ = false;
  return true;
}

int KeyValueStore::Write(std::string& error) {
  // Takes the write lock at once, so a competing writer is met here, before any row is changed.
  int code = Exec(db_, "BEGIN IMMEDIATE");
  // The wipe has to come before the upserts. DeleteAll followed by SetInt("a", 1) leaves
  // `cleared_` on and "a" in `changed_`; in this order the table ends with that one row, in the
  // other it would end empty.
  if (code == SQLITE_OK && cleared_) {
    code = Exec(db_, "DELETE FROM entries");
  }
  Statement upsert;
  Statement remove;
  if (code == SQLITE_OK) {
    upsert = Prepare(db_, "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)");
    remove = Prepare(db_, "DELETE FROM entries WHERE key = ?1");
    code = upsert && remove ? SQLITE_OK : sqlite3_errcode(db_);
  }
  for (auto key = changed_.begin(); code == SQLITE_OK && key != changed_.end(); ++key) {
    // The map holds the final state, so a marked key missing from it was deleted. However often a
    // key changed since the last save, it costs one statement.
    const auto entry = values_.find(*key);
    sqlite3_stmt* statement = entry == values_.end() ? remove.get() : upsert.get();
    BindText(statement, 1, *key);
    if (entry != values_.end()) {
      if (const int* i = std::get_if<int>(&entry->second)) {
        sqlite3_bind_int(statement, 2, *i);
      } else if (const float* f = std::get_if<float>(&entry->second)) {
        // A double holds every float exactly, so the value reads back the same.
        sqlite3_bind_double(statement, 2, *f);
      } else {
        BindText(statement, 2, std::get<std::string>(entry->second));
      }
    }
    code = sqlite3_step(statement);
    // The reset readies the statement for the next key. Old bindings survive it, but each use
    // binds its parameters again.
    code = code == SQLITE_DONE ? sqlite3_reset(statement) : code;
  }
  if (code == SQLITE_OK) {
    code = Exec(db_, "COMMIT");
  }
  if (code != SQLITE_OK) {
    // Copied before the rollback, which would replace the connection's last error.
    error = sqlite3_errmsg(db_);
    // When BEGIN failed, or SQLite has already rolled back by itself, autocommit is on and there
    // is no transaction left to end.
    if (sqlite3_get_autocommit(db_) == 0) {
      Exec(db_, "ROLLBACK");
    }
  }
  return code;
}

// An absent key and a value of another type both give null, which the getters turn into the
// default. The pointer refers into the map, so it is good only until that entry changes.
template <typename T>
const T* KeyValueStore::Find(std::string_view key) const {
  const auto entry = values_.find(key);
  return entry == values_.end() ? nullptr : std::get_if<T>(&entry->second);
}

int KeyValueStore::GetInt(std::string_view key, int def) const {
  const int* value = Find<int>(key);
  return value != nullptr ? *value : def;
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
  const float* value = Find<float>(key);
  return value != nullptr ? *value : def;
}

std::string KeyValueStore::GetString(std::string_view key, std::string def) const {
  if (const std::string* value = Find<std::string>(key)) {
    return *value;
  }
  return def;
}

// The key is marked even when the value is the same as before.
void KeyValueStore::Set(std::string_view key, Value value) {
  values_.insert_or_assign(std::string(key), std::move(value));
  changed_.emplace(key);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  Set(key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
  // SQLite would store NaN as NULL, which reads back as no value at all.
  if (std::isnan(value)) {
    Log::Warning("KeyValueStore: ignoring NaN for \"" + std::string(key) + "\"");
    return;
  }
  Set(key, value);
}

void KeyValueStore::SetString(std::string_view key, std::string value) {
  Set(key, std::move(value));
}

bool KeyValueStore::HasKey(std::string_view key) const {
  return values_.contains(key);
}

// Marked changed even when absent from memory, so a row that could not be read is removed too.
void KeyValueStore::DeleteKey(std::string_view key) {
  if (const auto entry = values_.find(key); entry != values_.end()) {
    values_.erase(entry);
  }
  changed_.emplace(key);
}

// Earlier marks can go, since the next save empties the table first; that also removes rows that
// could not be read.
void KeyValueStore::DeleteAll() {
  values_.clear();
  changed_.clear();
  cleared_ = true;
}

}  // namespace platform
