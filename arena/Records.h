#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the arena keeps, as its answers carry it.
namespace arena {

struct Player {
  std::int64_t id = 0;
  std::string name;
  std::int64_t balance = 0;
};

struct Match {
  std::int64_t id = 0;
  std::string code;  // canonical "ABCD-EFGH"
  std::uint32_t seed = 0;
  std::string kind;  // "practice" or "cash"
  int lengthSeconds = 120;
  std::int64_t fee = 0;
  std::int64_t prize = 0;
  std::int64_t opensAt = 0;
  std::int64_t closesAt = 0;
};

struct SubmissionState {
  std::int64_t id = 0;
  std::string status;  // "pending", "verified" or "rejected"
  std::int64_t score = 0;
  std::optional<std::int64_t> verifiedScore;
  std::string reason;
};

struct ResultRow {
  int rank = 0;  // 0 for rows that do not rank
  std::int64_t playerId = 0;
  std::string name;
  std::int64_t score = 0;
  std::int64_t submittedAt = 0;
  std::string status;
  std::string reason;
};

struct Stats {
  std::int64_t matchesPlayed = 0;
  std::int64_t matchesWon = 0;
  std::int64_t bestScore = 0;
  std::int64_t totalPrizes = 0;
};

// A submission a worker has taken to replay, with the terms its recording must be of.
struct Job {
  std::int64_t submission = 0;
  std::string claim;  // the lease's own mark: only its holder may give the verdict
  std::int64_t score = 0;
  std::string recording;
  Match match;
  int attempts = 1;  // claims of this job so far, this one included
};

struct Verdict {
  bool verified = false;
  std::int64_t verifiedScore = 0;
  std::string reason;
};

// The terms of a new match, before it has a code.
struct NewMatch {
  std::string kind;
  int lengthSeconds = 120;
  std::optional<std::uint32_t> seed;  // drawn at random unless given by the operator's tools
};

inline constexpr std::int64_t kStartingBalance = 1000;
inline constexpr std::int64_t kCashFee = 100;
inline constexpr std::int64_t kCashPrize = 180;
inline constexpr std::int64_t kMatchOpenSeconds = 3600;
// A recording of a match that ended at the close still has to travel.
inline constexpr std::int64_t kSubmissionGraceSeconds = 300;

}  // namespace arena
