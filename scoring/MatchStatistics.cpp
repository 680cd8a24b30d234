#include "scoring/MatchStatistics.h"

#include "board/Messages.h"
#include "platform/Engine.h"
#include "platform/Log.h"

void MatchStatistics::AddScore(int amount, platform::Node*) {
  score += amount;
  platform::Log::Info("Add Score");
  if (amount == 0)
    return;
  finalscore += amount;
  if (scoreText != nullptr)
    scoreText->text = std::to_string(finalscore);
}

void MatchStatistics::RefreshMovesText() {
  if (movesText != nullptr)
    movesText->text = "moves: " + std::to_string(moves_);
}

void MatchStatistics::ResetState() {
  startTime = static_cast<float>(GetEngine().time.time);
  totalTime = startTime;
  vegasScore = -52;
  score = 0;
  moves(0);
  timeRun = true;
}

const platform::MessageTable* MatchStatistics::Messages() const {
  static const auto table = platform::MessageTable::Of<MatchStatistics>({
      {msg::ResetState, &MatchStatistics::ResetState},
  });
  return &table;
}
