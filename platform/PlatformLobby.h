#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the tournament platform's own screens (its lobby and its results) ask of it. The game never
// calls it. Every answer arrives later, on the frame thread, as a service's would: nothing above
// may assume the platform runs in the same process.
namespace platform {

struct LobbyState {
  std::string displayName;
  std::int64_t balance = 0;  // play money
  int entryFee = 0;          // what a cash match costs
  int prize = 0;             // what the best score of a cash match wins
  std::vector<int> lengths;  // the countdowns a match may have, in seconds
  std::string notice;        // what the player must know (records kept for this run only), or ""
  // Whether new matches can be given only deals shown winnable, and whether they are.
  bool winnableOffered = false;
  bool winnableDeals = false;
};

struct ResultRow {
  int rank = 0;        // 0: not ranked (waiting for its answer)
  std::string player;  // the display name
  std::string score;
  std::string when;  // "YYYY-MM-DD HH:MM:SS", local time
  bool own = false;  // the submission of the match just played
  // "verified", "rejected: " and why, "verifying", "waiting" (for its answer), or "" where the
  // platform does not verify.
  std::string check;
};

struct MatchResults {
  std::string code;  // "" for a match no code carries
  int lengthSeconds = 0;
  bool isCash = false;
  std::vector<ResultRow> rows;  // ranked: best score first, ties by time of submission
  std::int64_t balance = 0;
  std::string prize;  // what the player won in this match, said for a person, or ""
  std::string deal;   // whether its deal could be won, said for a person, or "" when not known
  // Shown winnable: a winning line of its deal can be watched.
  bool winnable = false;
};

class PlatformLobby {
 public:
  virtual ~PlatformLobby() = default;
  // An empty error means done.
  using Done = std::function<void(std::string error)>;

  virtual void ReadLobby(std::function<void(LobbyState)> done) = 0;
  virtual void SetDisplayName(std::string name, Done done) = 0;
  // A new match with a fresh seed; once `done` is told, the platform tells the game it begins.
  virtual void StartMatch(bool cash, int lengthSeconds, Done done) = 0;
  // Whether new matches get only deals shown winnable, or any deal.
  virtual void SetWinnableDeals(bool on, Done done) = 0;
  // The match a code names, as a person typed it.
  virtual void JoinMatch(std::string code, Done done) = 0;
  // The match played last.
  virtual void ReadResults(std::function<void(MatchResults)> done) = 0;
  // The deal of the match played last, dealt again for the game to play a winning line of it;
  // the platform tells the game (WatchBegins) and shows its results again when the game returns.
  virtual void WatchWin() = 0;
  virtual void OpenLobby() = 0;
  virtual void OpenProgressionRoom() = 0;
  virtual void LeavePlatform() = 0;  // back to the game's start menu
};

}  // namespace platform
