#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "arena/Records.h"

// Where the arena keeps its players, matches and submissions. Every call is one transaction: it
// happens whole or not at all, whichever process on whichever host makes it.
namespace arena {

// The database cannot be reached or is too busy; the caller may try again.
class StorageUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A request the rules refuse, said for a person; nothing was stored.
class Refused : public std::runtime_error {
 public:
  enum class Why { notFound, forbidden, conflict };
  Refused(Why why, const std::string& message) : std::runtime_error(message), why(why) {}
  Why why;
};

struct Submitted {
  SubmissionState state;
  bool created = false;  // false: the same key again, and this is the one it made
};

class Storage {
 public:
  virtual ~Storage() = default;

  virtual Player CreatePlayer(const std::string& name, const std::string& tokenHash,
                              std::int64_t now) = 0;
  virtual std::optional<Player> PlayerByToken(const std::string& tokenHash) = 0;
  virtual Player Rename(std::int64_t player, const std::string& name) = 0;

  // Creates the match and joins `player` to it; returns the match and the balance after the fee.
  virtual std::pair<Match, std::int64_t> CreateMatch(std::int64_t player, const NewMatch& terms,
                                                     std::int64_t now) = 0;
  virtual std::pair<Match, std::int64_t> Join(std::int64_t player, const std::string& code,
                                              std::int64_t now) = 0;
  virtual std::optional<Match> MatchByCode(const std::string& code) = 0;

  virtual Submitted Submit(std::int64_t player, const std::string& code, const std::string& key,
                           std::int64_t score, const std::string& recording, std::int64_t now) = 0;
  virtual std::optional<SubmissionState> Submission(std::int64_t player,
                                                    std::int64_t submission) = 0;
  virtual std::vector<ResultRow> Results(std::int64_t match) = 0;
  virtual Stats PlayerStats(std::int64_t player) = 0;

  virtual std::map<std::string, std::string> Values(std::int64_t player, const std::string& space,
                                                    const std::vector<std::string>& keys) = 0;
  virtual std::map<std::string, std::string> PutValues(
      std::int64_t player, const std::string& space,
      const std::map<std::string, std::string>& values) = 0;

  // The oldest pending submission that no live lease holds, leased to `worker` until
  // `leaseUntil`.
  virtual std::optional<Job> Claim(const std::string& worker, std::int64_t now,
                                   std::int64_t leaseUntil) = 0;
  // False when the lease was lost (it ran out and another worker took the job): the verdict is
  // then the other worker's to give.
  virtual bool Finish(const Job& job, const Verdict& verdict, std::int64_t now) = 0;
  // Pays the prize of each cash match whose submissions are all in and decided; how many it paid.
  virtual int SettleMatches(std::int64_t now) = 0;
};

}  // namespace arena
