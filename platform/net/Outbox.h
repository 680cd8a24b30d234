#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/ThreadLog.h"

// The submissions on their way to a tournament server, in an SQLite file of the data folder. A
// submission is written here, in a transaction, before it is sent, and stays until the server
// has acknowledged it, so leaving the game, a crash or a server that cannot be reached loses no
// score. Each carries an idempotency key made once, when it is written: every sending of it
// carries the same key, so the server stores it once however often it arrives. One submission a
// match: the game asking again for the same match sends the same one again. The file also keeps
// the few settings of the player that the server has no place for. Safe to use from any thread.
namespace platform {

struct OutboxEntry {
  std::int64_t id = 0;
  std::string server;
  std::string code;
  std::string score;
  std::string recording;  // "" once delivered: the server holds it then
  std::string key;
  std::string state = "waiting";  // "waiting", "delivered" or "refused"
  std::string reason;             // why the server refused it
  std::int64_t submission = 0;    // the server's id, once delivered (0 when it did not say)
  int attempts = 0;
};

class Outbox {
 public:
  // An empty path, or a file that cannot be opened, keeps the outbox in memory; `Notice` says so.
  // What goes wrong on another thread is said through `log`.
  Outbox(const std::string& path, ThreadLog& log);
  ~Outbox();
  Outbox(const Outbox&) = delete;
  Outbox& operator=(const Outbox&) = delete;

  // The match's submission: the one written before, or a new one with a fresh key. None, with
  // why, when it cannot be written.
  std::optional<OutboxEntry> Add(const std::string& server, const std::string& code,
                                 const std::string& score, const std::string& recording,
                                 std::string& error);
  std::optional<OutboxEntry> ForMatch(const std::string& server, const std::string& code);
  // What is still to be sent to `server`, oldest first.
  std::vector<OutboxEntry> Waiting(const std::string& server);
  void Attempted(std::int64_t id);
  void Delivered(std::int64_t id, std::int64_t submission);
  void Refused(std::int64_t id, const std::string& reason);

  std::optional<std::string> Setting(const std::string& key);
  void SetSetting(const std::string& key, const std::string& value);

  const std::string& Notice() const { return notice_; }

 private:
  bool Open(const std::string& path);
  void Update(const char* sql, std::int64_t id, const std::string* text, std::int64_t number);
  std::optional<OutboxEntry> Find(const char* where, const std::string& a, const std::string& b);

  ThreadLog& log_;
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::string notice_;
};

}  // namespace platform
