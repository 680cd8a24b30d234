#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

// Player settings and counters. Reads and writes touch only memory; Save() puts the changes on
// disk in one SQLite transaction, so a crash mid-save leaves the previous save intact. A damaged
// file, found at the start or by a save, is moved aside and a new one takes its place. When the
// file cannot be used (locked, unwritable), the game keeps running on the in-memory values and
// the log says why.
namespace platform {

class KeyValueStore {
 public:
  // An empty path gives a store with no file.
  explicit KeyValueStore(std::string path);
  static KeyValueStore InMemory() { return KeyValueStore(""); }
  ~KeyValueStore();  // saves what is unsaved
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A key holding another type reads as the default.
  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0) const;
  std::string GetString(std::string_view key, std::string def = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // False when nothing could be written; the changes stay pending for the next try.
  bool Save();
  bool Persistent() const { return db_ != nullptr; }

 private:
  using Value = std::variant<int, float, std::string>;

  void Open();
  // Opens the file and reads every entry; on failure closes it and returns the SQLite code.
  int Connect(std::string& error);
  // Moves the damaged file aside and starts a new one in its place, which the next write fills
  // with everything held in memory. False, logged, when the store is left in memory only.
  bool StartAfresh(const std::string& why);
  // Writes the pending changes in one transaction; on failure rolls back and returns the code.
  int Write(std::string& error);
  void Set(std::string_view key, Value value);
  template <typename T>
  const T* Find(std::string_view key) const;

  std::string path_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> changed_;  // set or deleted since the last save
  bool cleared_ = false;                        // DeleteAll since the last save
};

}  // namespace platform
