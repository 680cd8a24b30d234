#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/MatchRandom.h"
#include "platform/PlatformLobby.h"
#include "platform/Tournament.h"
#include "platform/local/LocalProgression.h"
#include "platform/local/MatchCode.h"
#include "platform/local/PlatformRecords.h"
#include "platform/local/ScoreVerifier.h"
#include "platform/local/WinnableDeals.h"

// The embedded stand-in for the tournament platform: one local player with a play-money
// balance, matches entered from its lobby or by code, their submitted scores and results, all in
// the records of platform/local/PlatformRecords. The random values are SplitMix64 on the match
// seed, so every run of a match gets the same sequence. A submission is on disk before SubmitScore
// returns and stays pending until its answer is recorded, so leaving the match, closing the window
// or a crash loses no score, and the next start on the same file delivers what was left pending.
// Its own screens are scenes of the game's build list, loaded by name ("Lobby", "Results") once
// the program shows it where.
namespace platform {

class SceneManager;

class LocalTournament : public Tournament, public PlatformLobby {
 public:
  static constexpr const char* kLobbyScene = "Lobby";
  static constexpr const char* kResultsScene = "Results";
  static constexpr int kEntryFee = 100;
  static constexpr int kPrize = 180;
  // A submission (and every other answer) is answered by this DeliverAnswers call after it: a few
  // frames later.
  static constexpr int kAnswerCalls = 3;

  // No match yet: the lobby starts one. An empty path keeps the records in memory.
  explicit LocalTournament(const std::string& databasePath);
  // A match already begun with this seed, as a deal given on the command line is.
  explicit LocalTournament(std::uint64_t seed, MatchInfo match = {},
                           const std::string& databasePath = "");
  ~LocalTournament() override;
  LocalTournament(const LocalTournament&) = delete;
  LocalTournament& operator=(const LocalTournament&) = delete;

  // Where the platform's own screens are loaded; without it they are only logged.
  void ShowScreensIn(SceneManager& scenes) { scenes_ = &scenes; }
  // The submissions' times are read from it; the system's clock unless told.
  void UseClock(const Clock& clock) { clock_ = &clock; }
  // Where the recording of the match being played comes from, taken with its first submission.
  void RecordMatchesWith(std::function<std::string()> take) { takeRecording_ = std::move(take); }
  // From now on every counted score ranks only once its recording is replayed to it; scores of
  // earlier runs still waiting for that are verified too.
  void VerifyWith(std::unique_ptr<ScoreVerifier> verifier);
  // New matches of the lobby get, unless the player says otherwise, a seed `winnable` shows
  // winnable; the results say what it shows of the match's deal.
  void PickSeedsWith(WinnableDeals::Check winnable) { winnable_.CheckWith(std::move(winnable)); }
  // The entry of a code's match (a cash match costs its fee), and of a practice match of a seed.
  static MatchEntry EntryFor(const MatchTerms& terms);
  static MatchEntry PracticeEntry(std::uint64_t seed);
  // Enters a match at once, as one given on the command line is: no event tells the game.
  bool BeginMatch(const MatchEntry& entry, std::string& error);

  // The game's side.
  void LaunchPlatform() override;
  double RandomValue() override;
  void SubmitScore(std::string score, std::function<void()> onSuccess,
                   std::function<void(std::string reason)> onFailure) override;
  void EndReplay() override;
  void ShowResultsWithScore(int score) override;
  void ReturnToPlatform() override;
  MatchInfo GetMatchInfo() const override { return match_; }
  void SetPlatformBackgroundMusic(std::string fileName) override;
  float MusicVolume() const override { return musicVolume_; }
  void SetMusicVolume(float volume) override;
  float EffectsVolume() const override { return effectsVolume_; }
  void SetEffectsVolume(float volume) override;
  void DeliverAnswers() override;
  PlatformLobby* Lobby() override { return this; }
  void GetCurrentPlayer(std::function<void(PlayerInfo)> onSuccess, Failure onFailure) override;
  void GetProgressionData(std::string nameSpace, std::vector<std::string> keys,
                          std::function<void(ProgressionValues)> onSuccess,
                          Failure onFailure) override;
  void UpdateProgressionData(std::string nameSpace, ProgressionValues values,
                             std::function<void()> onSuccess, Failure onFailure) override;

  // The picture the player's record points at ("" for none).
  void UseAvatar(std::string url) { avatarUrl_ = std::move(url); }
  // The next `count` progression calls (reads, updates, the player) fail with `reason`.
  void FailNextProgression(int count, std::string reason);
  // Progression answers arrive this many DeliverAnswers calls after the call (kAnswerCalls
  // unless told); a large number stands for an answer that never comes.
  void DelayProgression(std::uint64_t calls) { progressionDelay_ = calls; }

  // Its screens' side.
  void ReadLobby(std::function<void(LobbyState)> done) override;
  void SetDisplayName(std::string name, Done done) override;
  void StartMatch(bool cash, int lengthSeconds, Done done) override;
  void SetWinnableDeals(bool on, Done done) override;
  void JoinMatch(std::string code, Done done) override;
  void ReadResults(std::function<void(MatchResults)> done) override;
  void WatchWin() override;
  void OpenLobby() override;
  void OpenProgressionRoom() override;
  void LeavePlatform() override;

  // The next `count` submissions are answered with a failure giving `reason`.
  void FailNextSubmissions(int count, std::string reason);

  // The match seed the random values come from, and the code that carries it ("" for none).
  std::uint64_t Seed() const { return seed_; }
  const std::string& Code() const { return code_; }
  // The current match's submissions, oldest first.
  std::vector<Submission> Submissions() const { return records_.Submissions(entry_); }
  // The score the current match counts, if one counts yet.
  std::optional<std::int64_t> CountedScore() const { return records_.CountedScore(entry_); }
  // What earlier runs left pending, as this start delivered it.
  const std::vector<Submission>& DeliveredFromEarlierRuns() const { return delivered_; }
  int RepliesEnded() const { return repliesEnded_; }
  const std::vector<int>& ResultsShown() const { return resultsShown_; }  // every score, in order
  int ReturnsToPlatform() const { return returns_; }
  int Launches() const { return launches_; }
  const std::string& BackgroundMusic() const { return music_; }
  bool Persistent() const { return records_.Persistent(); }

 private:
  struct Answer {
    std::int64_t submission;  // 0: it could not be recorded
    std::uint64_t dueCall;
    std::optional<std::string> failure;  // injected, or why it could not be recorded
    std::function<void()> onSuccess;
    std::function<void(std::string)> onFailure;
  };
  struct Later {
    std::uint64_t dueCall;
    std::function<void()> run;
  };

  void DeliverEarlierSubmissions();
  void Verify(const UnverifiedScore& score);
  void RecordVerdicts();
  // Records the answer; the failure the game is told, or none for a success.
  std::optional<std::string> Answered(const Answer& answer);
  void SetVolume(float& held, float volume, const char* column, const char* name);
  // Runs `run` on a later DeliverAnswers call, as a service's answer arrives.
  void AnswerLater(std::function<void()> run, std::uint64_t calls = kAnswerCalls);
  // Runs `answer` later, or the injected failure instead.
  void AnswerProgression(std::function<void()> answer, const Failure& onFailure);
  void Show(const char* scene);
  // Enters the match and, once `done` is told, tells the game it begins.
  void Enter(const MatchEntry& entry, Done done);
  void Tell(void (TournamentEvents::*event)());

  PlatformRecords records_;
  LocalProgression progression_{records_.Handle()};
  WinnableDeals winnable_{records_.Handle()};
  std::string avatarUrl_;
  bool inProgressionRoom_ = false;
  int progressionFailures_ = 0;
  std::string progressionFailure_;
  std::uint64_t progressionDelay_ = kAnswerCalls;
  std::uint64_t seed_ = 0;
  MatchRandom random_;
  MatchInfo match_;
  std::string code_;
  // The lobby found no seed shown winnable for the current match and dealt the last one tried.
  bool dealFellBack_ = false;
  std::int64_t entry_ = 0;
  MatchEntry entered_;
  std::string recording_;  // the current match's, once taken
  std::function<std::string()> takeRecording_;
  std::unique_ptr<ScoreVerifier> verifier_;
  SceneManager* scenes_ = nullptr;
  SystemClock systemClock_;
  const Clock* clock_ = &systemClock_;
  std::deque<Answer> answers_;
  std::deque<Later> later_;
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
  // No player, no statistics; the game's own values are kept in memory.
  void GetCurrentPlayer(std::function<void(PlayerInfo)> onSuccess, Failure onFailure) override;
  void GetProgressionData(std::string nameSpace, std::vector<std::string> keys,
                          std::function<void(ProgressionValues)> onSuccess,
                          Failure onFailure) override;
  void UpdateProgressionData(std::string nameSpace, ProgressionValues values,
                             std::function<void()> onSuccess, Failure onFailure) override;

 protected:
  // Runs `run` two DeliverAnswers calls on, as every answer of this platform comes.
  void Later(std::function<void()> run);

 private:
  MatchInfo match_;
  ProgressionValues playerData_;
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
