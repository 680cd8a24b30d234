#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformLobby.h"

struct sqlite3;

// The embedded platform's records in one SQLite file: the local player (display name, play-money
// balance, volumes), every match entered (its seed, length, kind, code and entry fee), the scores
// submitted and their answers, the prizes paid. Every write is one transaction, so two copies of
// the game on one file never see half a change. A damaged file is moved aside and a new one
// started; a file that cannot be used (locked, unwritable) leaves the records in memory for this
// run, and `Notice()` says why.
namespace platform {

struct Submission {
  std::string score;  // as the game sent it
  // "pending", "counted", "ignored" (taken, but its match already counts a score) or "failed".
  std::string state;
  std::string reason;  // why it failed or was not counted; empty otherwise
  friend bool operator==(const Submission&, const Submission&) = default;
};

struct MatchEntry {
  std::uint64_t seed = 0;
  double lengthSeconds = 120;
  bool isCash = false;
  std::string code;  // "" when no code carries the match
  int entryFee = 0;
  int prize = 0;
};

// A counted score whose replay has not said yet whether its recording earns it.
struct UnverifiedScore {
  std::int64_t submission = 0;
  std::string score;
  std::string recording;  // "" when none came with it
  MatchEntry match;
};

// More than the recording of the longest match, many times over.
inline constexpr std::size_t kMaxRecordingBytes = 16 * 1024 * 1024;

struct PlayerRecord {
  std::string name;
  std::int64_t balance = 0;
  float musicVolume = 1;
  float effectsVolume = 1;
};

class PlatformRecords {
 public:
  static constexpr std::int64_t kStartingBalance = 1000;

  // An empty path keeps the records in memory: nothing outlives the object.
  explicit PlatformRecords(const std::string& path);
  ~PlatformRecords();
  PlatformRecords(const PlatformRecords&) = delete;
  PlatformRecords& operator=(const PlatformRecords&) = delete;

  bool Persistent() const { return persistent_; }
  // For the platform's other keepers of the same file (the progression).
  sqlite3* Handle() const { return db_; }
  const std::string& Path() const { return path_; }
  // Why the records stay in memory although a file was asked for; "" otherwise.
  const std::string& Notice() const { return notice_; }

  PlayerRecord Player() const;
  bool SetName(const std::string& name, std::string& error);
  // `column` is "music_volume" or "effects_volume".
  bool SetVolume(const char* column, float volume, std::string& error);

  // Records the entry and takes its fee from the balance in one transaction; false, with the
  // reason, when the balance cannot pay or the file refuses.
  bool Enter(const MatchEntry& entry, std::int64_t& id, std::string& error);

  // On disk before it returns: a pending submission of the entry, with the recording of its
  // match (kept compressed).
  bool Submit(std::int64_t entry, const std::string& score, const std::string& when,
              const std::string& recording, std::int64_t& id, std::string& error);
  // What the replay of a counted score said; once said, it stands.
  bool Verified(std::int64_t submission, bool verified, const std::string& reason,
                std::string& error);
  std::vector<UnverifiedScore> Unverified() const;
  // Records the submission's answer, the counting and a cash match's prize in one transaction.
  // An `injected` failure fails it; otherwise it counts if its text is a decimal integer and its
  // entry counts no score yet. One already answered (by another copy of the game on the same
  // file) keeps its answer.
  bool Resolve(std::int64_t submission, const std::optional<std::string>& injected,
               Submission& answer, std::string& error);
  std::vector<std::int64_t> Pending() const;

  std::vector<Submission> Submissions(std::int64_t entry) const;
  std::optional<std::int64_t> CountedScore(std::int64_t entry) const;
  // Every counted score of the entry's match (all entries with its code), ranked, then the
  // entry's own submission still waiting for its answer. `verifying`: only verified scores rank.
  MatchResults Results(std::int64_t entry, bool verifying) const;

 private:
  void OpenFile(const std::string& path);
  int Connect(const std::string& path, std::string& error);
  // The prize of a cash match goes once, to the first score it counts: the best of its match on
  // this machine, which has one player.
  int PayPrize(std::int64_t submission);

  sqlite3* db_ = nullptr;
  bool persistent_ = false;
  std::string path_;
  std::string notice_;
};

}  // namespace platform
