#pragma once

#include <memory>

#include "arena/Sql.h"
#include "arena/Storage.h"

// The arena's rules over any SQL database: one transaction a call, the player's own row locked
// first by every call that changes what the player has, so two requests of one player never
// interleave (two submissions, a join and a fee), while other players go on in parallel.
namespace arena {

class SqlStorage : public Storage {
 public:
  explicit SqlStorage(std::unique_ptr<SqlDatabase> database);

  Player CreatePlayer(const std::string& name, const std::string& tokenHash,
                      std::int64_t now) override;
  std::optional<Player> PlayerByToken(const std::string& tokenHash) override;
  Player Rename(std::int64_t player, const std::string& name) override;
  std::pair<Match, std::int64_t> CreateMatch(std::int64_t player, const NewMatch& terms,
                                             std::int64_t now) override;
  std::pair<Match, std::int64_t> Join(std::int64_t player, const std::string& code,
                                      std::int64_t now) override;
  std::optional<Match> MatchByCode(const std::string& code) override;
  Submitted Submit(std::int64_t player, const std::string& code, const std::string& key,
                   std::int64_t score, const std::string& recording, std::int64_t now) override;
  std::optional<SubmissionState> Submission(std::int64_t player, std::int64_t submission) override;
  std::vector<ResultRow> Results(std::int64_t match) override;
  Stats PlayerStats(std::int64_t player) override;
  std::map<std::string, std::string> Values(std::int64_t player, const std::string& space,
                                            const std::vector<std::string>& keys) override;
  std::map<std::string, std::string> PutValues(
      std::int64_t player, const std::string& space,
      const std::map<std::string, std::string>& values) override;
  std::optional<Job> Claim(const std::string& worker, std::int64_t now,
                           std::int64_t leaseUntil) override;
  bool Finish(const Job& job, const Verdict& verdict, std::int64_t now) override;
  int SettleMatches(std::int64_t now) override;

 private:
  std::unique_ptr<SqlDatabase> database_;
};

// A cash match is paid this long after its last submission could arrive, so that hosts whose
// clocks differ a little still agree that no submission is on its way.
inline constexpr std::int64_t kSettleDelaySeconds = 60;

}  // namespace arena
