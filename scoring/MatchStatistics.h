#pragma once

#include "platform/Component.h"
#include "platform/Text.h"

enum class ScoreType { none = 0, normal = 1, vegas = 2 };

// The numbers of the game in progress: score, Vegas score, moves, elapsed time and the scoring
// options. The floating score labels arrive with the scoring subsystem; until then an amount
// reaches the displayed total `finalscore` at once.
class MatchStatistics : public platform::Component, public platform::OnePerScene<MatchStatistics> {
 public:
  bool isDraw3 = false;
  platform::Text* timeText = nullptr;
  platform::Text* movesText = nullptr;
  platform::Text* scoreText = nullptr;
  int score = 0;
  float startTime = 0;
  int vegasScore = 0;
  float totalTime = 0;
  bool timeRun = true;
  ScoreType scoreType = ScoreType::normal;
  int finalscore = 0;

  int moves() const { return moves_; }
  void moves(int value) {
    moves_ = value;
    RefreshMovesText();
  }

  void AddScore(int amount, platform::Node* origin);
  void RefreshMovesText();
  void ResetState();
  bool IsVegasGame() const { return scoreType == ScoreType::vegas; }
  void ChangeScoringType(ScoreType type) { scoreType = type; }

  const platform::MessageTable* Messages() const override;

 protected:
  void OnCreate() override { ResetState(); }
  void OnStart() override { isDraw3 = true; }

 private:
  int moves_ = 0;
};
