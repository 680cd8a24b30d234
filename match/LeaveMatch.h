#pragma once

#include "platform/Application.h"
#include "platform/Component.h"

class Scoresummury;
class endgame;

// Leaving the game in the middle of a match asks first, and a confirmed leave ends the match as
// the end-game panel does: its score is submitted and kept, then the game closes. It holds the
// application's close request while the board scene is up. The New game control asks the same
// way, for a match has one deal: confirmed, the match ends and the summary hands over to the
// platform, which starts the next one.
//
// A close that comes once the match is decided but before its score is on record (the time-up
// picture, the automatic finish, the summary's opening) waits for the submission, then closes:
// the player's score is never left behind.
class LeaveMatch : public platform::Component,
                   public platform::OnePerScene<LeaveMatch>,
                   public platform::CloseHolder {
 public:
  endgame* ending = nullptr;
  Scoresummury* summary = nullptr;

  // Not won, the time not up, the summary not shown: what a close or a new game would cut short.
  // The deal before the first move is the match's deal, so it counts.
  bool MatchInProgress() const;
  // The New game control: during a match it asks to end it; once the match is decided it deals
  // again, as it always has.
  void NewGame();

  bool HoldClose(platform::CloseRequest request) override;

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  bool ScoreOnRecord() const;

  // Closes once the score is on record.
  bool quitting_ = false;
};
