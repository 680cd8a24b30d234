#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// The tournament platform the game runs in. Every player of a match draws the same random values,
// so the deal is the same for all of them.
namespace platform {

class PlatformLobby;

struct MatchInfo {
  double lengthSeconds = 120;  // the countdown of the match
  bool isCash = false;         // a match played for money
};

// The player the platform runs the game for.
struct PlayerInfo {
  std::string displayName;
  std::string avatarUrl;  // "" when the player has no picture
};

// Progression values by key, each as text (a number arrives as its decimal text).
using ProgressionValues = std::map<std::string, std::string>;
using Failure = std::function<void(std::string reason)>;

// What the platform tells the game, on the frame thread: the bridge listens and changes scenes.
class TournamentEvents {
 public:
  virtual ~TournamentEvents() = default;
  virtual void MatchBegins() = 0;            // the board scene is wanted
  virtual void PlatformLeft() = 0;           // the player left the platform's screens
  virtual void ProgressionRoomOpened() = 0;  // the platform's progression room is wanted
  // The board scene is wanted to play a winning line of the last match's deal, dealt again; no
  // match is played on it, and it hands back to the platform when done.
  virtual void WatchBegins() = 0;
};

class Tournament {
 public:
  virtual ~Tournament() = default;
  // The platform takes over the screen with its own screens, until a match begins or the player
  // leaves it (both told to the events' listener).
  virtual void LaunchPlatform() = 0;
  // Who hears the platform's events; none until the bridge is created.
  void SetEvents(TournamentEvents* events) { events_ = events; }
  TournamentEvents* Events() const { return events_; }
  // An integer from min up to max − 1 (max itself is never drawn): min + ⌊value × (max − min)⌋
  // for the match's next uniform value in [0, 1).
  int RandomRange(int min, int max);
  // The match's next uniform value in [0, 1).
  virtual double RandomValue() = 0;
  // Sends the match's score as decimal text. Exactly one of the two callbacks is called later,
  // on the frame thread (from DeliverAnswers), never inside this call.
  virtual void SubmitScore(std::string score, std::function<void()> onSuccess,
                           std::function<void(std::string reason)> onFailure) = 0;
  virtual void EndReplay() = 0;  // ends the platform's recording of the match
  virtual void ShowResultsWithScore(int score) = 0;
  virtual void ReturnToPlatform() = 0;
  virtual MatchInfo GetMatchInfo() const = 0;
  virtual void SetPlatformBackgroundMusic(std::string fileName) = 0;
  // Volumes run from 0 (silent) to 1 (full); a value outside is clamped.
  virtual float MusicVolume() const = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual float EffectsVolume() const = 0;
  virtual void SetEffectsVolume(float volume) = 0;
  // Runs the answers that are due; the engine calls it once a frame, after the game's tasks and
  // before the tweens.
  virtual void DeliverAnswers() = 0;
  // The progression the platform keeps for the player: "DefaultPlayerData" (its own statistics,
  // read only) and "PlayerData" (the game's own values). A read answers the keys it knows; like
  // SubmitScore, exactly one callback is called later, on the frame thread.
  virtual void GetCurrentPlayer(std::function<void(PlayerInfo)> onSuccess, Failure onFailure) = 0;
  virtual void GetProgressionData(std::string nameSpace, std::vector<std::string> keys,
                                  std::function<void(ProgressionValues)> onSuccess,
                                  Failure onFailure) = 0;
  virtual void UpdateProgressionData(std::string nameSpace, ProgressionValues values,
                                     std::function<void()> onSuccess, Failure onFailure) = 0;
  // What the platform's own screens talk to; the game never does. None on a platform that has no
  // screens of its own.
  virtual PlatformLobby* Lobby() { return nullptr; }

 private:
  TournamentEvents* events_ = nullptr;
};

}  // namespace platform
