#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Tournament.h"

struct sqlite3;

// The embedded stand-in for the tournament platform. The random values are SplitMix64 on the
// match seed, so every run with the same seed gets the same sequence. One local player, its
// matches and their submitted scores live in SQLite, one transaction per write: a submission is
// on disk before SubmitScore returns and stays pending until its answer is recorded, so leaving
// the match, closing the window or a crash loses no score, and the next start on the same file
// delivers what was left pending. A match counts at most one score. A damaged file is moved aside
// and a new one started; a file that cannot be used (locked, unwritable) leaves the records in
// memory for this run, and the log says why.
namespace platform {

struct Submission {
  std::string score;  // as the game sent it
  // "pending", "counted", "ignored" (taken, but its match already counts a score) or "failed".
  std::string state;
  std::string reason;  // why it failed or was not counted; empty otherwise
  friend bool operator==(const Submission&, const Submission&) = default;
};

class LocalTournament : public Tournament {
 public:
  // An empty path keeps the records in memory: nothing outlives the object.
  explicit LocalTournament(std::uint64_t seed, MatchInfo match = {},
                           const std::string& databasePath = "");
  ~LocalTournament() override;
  LocalTournament(const LocalTournament&) = delete;
  LocalTournament& operator=(const LocalTournament&) = delete;

  void LaunchPlatform() override;
  double RandomValue() override;
  void SubmitScore(std::string score, std::function<void()> onSuccess,
                   std::function<void(std::string reason)> onFailure) override;
  void EndReplay() override;
  void ShowResultsWithScore(int score) override;
  void ReturnToPlatform() override;
  MatchInfo GetMatchInfo() const override { return match_; }
  // The match seed the random values come from.
  std::uint64_t Seed() const { return seed_; }
  void SetPlatformBackgroundMusic(std::string fileName) override;
  float MusicVolume() const override { return musicVolume_; }
  void SetMusicVolume(float volume) override;
  float EffectsVolume() const override { return effectsVolume_; }
  void SetEffectsVolume(float volume) override;
  void DeliverAnswers() override;

  // The next `count` submissions are answered with a failure giving `reason`.
  void FailNextSubmissions(int count, std::string reason);

  // The current match's submissions, oldest first.
  std::vector<Submission> Submissions() const;
  // The score the current match counts, if one counts yet.
  std::optional<std::int64_t> CountedScore() const;
  // What earlier runs left pending, as this start delivered it.
  const std::vector<Submission>& DeliveredFromEarlierRuns() const { return delivered_; }
  int RepliesEnded() const { return repliesEnded_; }
  const std::vector<int>& ResultsShown() const { return resultsShown_; }  // every score, in order
  int ReturnsToPlatform() const { return returns_; }
  int Launches() const { return launches_; }
  const std::string& BackgroundMusic() const { return music_; }
  bool Persistent() const { return path_ != kInMemory; }

  // A submission is answered by this DeliverAnswers call after it: a few frames later.
  static constexpr int kAnswerCalls = 3;

 private:
  static constexpr const char* kInMemory = ":memory:";

  struct Answer {
    std::int64_t submission;  // 0: it could not be recorded
    std::uint64_t dueCall;
    std::optional<std::string> failure;  // injected, or why it could not be recorded
    std::function<void()> onSuccess;
    std::function<void(std::string)> onFailure;
  };

  void OpenFile(const std::string& path);
  // Opens `path`, sets up the tables, reads the volumes and starts the match; on failure closes
  // it and returns the SQLite code.
  int Connect(std::string path, std::string& error);
  void DeliverEarlierSubmissions();
  // Records the answer; the failure the game is told, or none for a success.
  std::optional<std::string> Answered(const Answer& answer);
  // Records the submission's answer and the counting in one transaction. An `injected` failure
  // fails it; otherwise it counts if its text is a decimal integer and its match counts no score
  // yet. One already answered (by another copy of the game on the same file) keeps its answer.
  int Resolve(std::int64_t submission, const std::optional<std::string>& injected,
              Submission& answer, std::string& error);
  void SetVolume(float& held, float volume, const char* sql, const char* name);

  std::uint64_t seed_;
  std::uint64_t state_;
  MatchInfo match_;
  std::string path_;
  sqlite3* db_ = nullptr;
  std::int64_t matchId_ = 0;
  std::deque<Answer> answers_;
  std::uint64_t deliverCalls_ = 0;
  int failuresLeft_ = 0;
  std::string failureReason_;
  std::vector<Submission> delivered_;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
  int repliesEnded_ = 0;
  std::vector<int> resultsShown_;
  int returns_ = 0;
  int launches_ = 0;
  std::string music_;
};

// Every value 0, for tests that need a known shuffle; every score is taken, on a later frame.
class ZeroTournament : public Tournament {
 public:
  explicit ZeroTournament(MatchInfo match = {}) : match_(match) {}
  void LaunchPlatform() override {}
  double RandomValue() override { return 0; }
  void SubmitScore(std::string score, std::function<void()> onSuccess,
                   std::function<void(std::string reason)> onFailure) override;
  void EndReplay() override {}
  void ShowResultsWithScore(int) override {}
  void ReturnToPlatform() override {}
  MatchInfo GetMatchInfo() const override { return match_; }
  void SetPlatformBackgroundMusic(std::string) override {}
  float MusicVolume() const override { return musicVolume_; }
  void SetMusicVolume(float volume) override;
  float EffectsVolume() const override { return effectsVolume_; }
  void SetEffectsVolume(float volume) override;
  void DeliverAnswers() override;

 private:
  MatchInfo match_;
  struct Answer {
    std::uint64_t dueCall;
    std::function<void()> onSuccess;
  };
  std::deque<Answer> answers_;
  std::uint64_t deliverCalls_ = 0;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
};

}  // namespace platform
