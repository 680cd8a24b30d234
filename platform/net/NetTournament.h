#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/MatchRandom.h"
#include "platform/PlatformLobby.h"
#include "platform/Tournament.h"
#include "platform/net/ArenaClient.h"
#include "platform/net/Outbox.h"
#include "platform/net/OutboxSender.h"
#include "platform/net/Registration.h"
#include "platform/net/RequestThread.h"
#include "platform/net/ThreadLog.h"
#include "platform/net/TokenFile.h"

// The tournament platform as a client of a tournament server: the player signs up on first use
// and keeps the token in the data folder; matches are made and joined on the server, which deals
// their seeds; scores go through the outbox (written before they are sent, sent until
// acknowledged, each once); the results are the server's, verified there by replaying the
// recording sent with the score. Every answer arrives on the frame thread, from DeliverAnswers,
// a few frames after the call at the soonest: the calls run on threads of their own. Its screens
// are the game's "Lobby" and "Results" scenes, which speak to it as to any platform.
namespace platform {

class SceneManager;

class NetTournament : public Tournament, public PlatformLobby {
 public:
  static constexpr const char* kLobbyScene = "Lobby";
  static constexpr const char* kResultsScene = "Results";
  static constexpr int kEntryFee = 100;
  static constexpr int kPrize = 180;
  static constexpr int kAnswerCalls = RequestThread::kAnswerCalls;
  // How long closing waits for a score not sent yet.
  static constexpr double kClosingSeconds = 3;

  struct Settings {
    std::string server;   // a base address ParseServerUrl accepts
    std::string dataDir;  // "" keeps the outbox in memory and the token nowhere
    double timeoutSeconds = 10;
    Backoff backoff;
  };

  explicit NetTournament(Settings settings);
  ~NetTournament() override;
  NetTournament(const NetTournament&) = delete;
  NetTournament& operator=(const NetTournament&) = delete;

  void ShowScreensIn(SceneManager& scenes) { scenes_ = &scenes; }
  // Where the recording of the match being played comes from, taken with its first submission.
  void RecordMatchesWith(std::function<std::string()> take) { takeRecording_ = std::move(take); }
  // Each answer waits for the server in the DeliverAnswers call it is due, so a headless run
  // steps through the same frames however fast the server answers.
  void WaitForAnswers(bool on) { waitForAnswers_ = on; }

  // The game's side.
  void LaunchPlatform() override;
  double RandomValue() override;
  void SubmitScore(std::string score, std::function<void()> onSuccess,
                   std::function<void(std::string reason)> onFailure) override;
  void EndReplay() override;
  void ShowResultsWithScore(int score) override;
  void ReturnToPlatform() override;
  MatchInfo GetMatchInfo() const override { return info_; }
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

  std::uint64_t Seed() const { return match_ ? match_->seed : 0; }
  const std::string& Code() const;
  const std::string& Server() const { return base_; }
  Outbox& Submissions() { return outbox_; }

 private:
  struct Waiter {
    std::int64_t entry;
    std::uint64_t after;  // answered by the first sending outcome past this one
    std::uint64_t dueCall;
    bool first;  // its first sending, which starts at once
    std::function<void()> onSuccess;
    std::function<void(std::string)> onFailure;
  };

  void Show(const char* scene);
  void Tell(void (TournamentEvents::*event)());
  // Asks for a match (made or joined) and, once it is entered, tells the game it begins.
  void AskForMatch(std::string method, std::string path, nlohmann::json body, Done done);
  void Enter(const ArenaMatch& match);
  void AnswerSubmissions();
  void SetVolume(float& held, float volume, const char* key);
  std::string Waiting();

  std::string base_;
  Settings settings_;
  ThreadLog log_;
  Outbox outbox_;
  TokenFile tokens_;
  std::shared_ptr<Session> session_ = std::make_shared<Session>();
  SceneManager* scenes_ = nullptr;
  std::function<std::string()> takeRecording_;
  std::string recording_;
  bool waitForAnswers_ = false;
  bool inProgressionRoom_ = false;
  std::optional<ArenaMatch> match_;
  MatchInfo info_;
  MatchRandom random_;
  std::string name_;
  std::int64_t balance_ = 0;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
  std::vector<Waiter> waiters_;
  std::map<std::int64_t, OutboxSender::Outcome> outcomes_;
  // Last, so they stop before anything they use goes.
  OutboxSender sender_;
  Registration registration_;
  RequestThread requests_;
};

}  // namespace platform
