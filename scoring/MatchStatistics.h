#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Text.h"
#include "platform/Tweens.h"

enum class ScoreType { none = 0, normal = 1, vegas = 2 };

// Why an amount was added: the card and the piles of the move, or what else it was ("recycle",
// "undo", "time bonus" in `from` and `to`, no card).
struct ScoreReason {
  std::string card;
  std::string from;
  std::string to;
};

// One line of the score's ledger: every amount added to the score, when and why. The lines add
// up to the score, since the score is only ever changed by adding a line.
struct LedgerLine {
  int move = 0;  // the moves counted when it was added
  std::uint64_t frame = 0;
  ScoreReason reason;
  int amount = 0;
};

// The numbers of the game in progress: score, Vegas score, moves, elapsed time and the scoring
// options, and the floating label that carries every score change to the score panel.
//
// `score` is the true running total and changes at once; `finalscore` is the total on screen,
// which takes each amount only when its label lands (about 0.91 s later). The end of the match
// and the recycling penalty read `finalscore`, undo snapshots copy `score`.
class MatchStatistics : public platform::Component, public platform::OnePerScene<MatchStatistics> {
 public:
  bool isDraw3 = false;
  platform::Text* timeText = nullptr;
  platform::Text* movesText = nullptr;
  platform::Text* scoreText = nullptr;  // must hold an integer: each count starts from it
  int score = 0;
  float startTime = 0;
  int vegasScore = 0;  // kept and restored by undo, shown and submitted nowhere
  float totalTime = 0;
  bool timeRun = true;
  ScoreType scoreType = ScoreType::normal;
  platform::Node* scorepanel = nullptr;    // where labels fly to
  platform::Node* CanvasObject = nullptr;  // where labels are made
  // Template path of the label: a FadeGroup over texts that all show the amount, the one drawn
  // last in the sign's colour (others may be its shadow or outline).
  std::string scoretext;
  platform::Color pluscolor;
  platform::Color minuscolor;
  int finalscore = 0;
  // The part of `score` that the end of the match added as its time bonus; the rest is what the
  // moves earned.
  int timebonus = 0;

  int moves() const { return moves_; }
  void moves(int value) {
    moves_ = value;
    RefreshMovesText();
  }

  // Adds to `score` now, writes the ledger's line and sends a label with the amount from
  // `origin`; no label for 0.
  void AddScore(int amount, platform::Node* origin, ScoreReason reason);
  // The match's time bonus, added as any other amount and kept apart from what the moves earned.
  void AddTimeBonus(int amount, platform::Node* origin) {
    timebonus += amount;
    AddScore(amount, origin, {"", "time bonus", "time bonus"});
  }
  // Every amount of this deal, in the order added.
  const std::vector<LedgerLine>& Ledger() const { return ledger_; }
  // Every amount the moves earned, whether or not its label has landed.
  int EarnedByMoves() const { return score - timebonus; }
  // The label's flight to the score panel, after its rise.
  void MoveScore(platform::Node& label, int amount);
  // The label's landing: it fades away and the shown total counts to the new `finalscore`.
  void hidescoreandincrease(platform::Node& label, int amount);

  void RefreshMovesText();
  void ShowTime();
  void StartTime() { timeRun = true; }
  void StopTime() { timeRun = false; }
  float GetGameTime() const { return totalTime - startTime; }
  void ResetState();

  bool IsVegasGame() const { return scoreType == ScoreType::vegas; }
  std::string_view GetStringScoreType() const;
  void ChangeScoringType(ScoreType type) { scoreType = type; }
  void OnNormalScoreToggleSetting(bool on);
  void OnVegasScoreToggleSetting(bool on);
  // Every player of a match draws three; the control cannot change that.
  void OnDraw3ToggleSetting(bool) {}

  const platform::MessageTable* Messages() const override;

 protected:
  void OnCreate() override { ResetState(); }
  void OnStart() override { isDraw3 = true; }
  void OnUpdate() override { ShowTime(); }
  void OnDestroy() override;

 private:
  // What a label's stage callbacks hold: the number of the game that made the label, through a
  // reference that lapses with this component, so that a label outliving either lands nowhere.
  struct Flight {
    std::weak_ptr<const int> game;
    int number;
    bool Current() const;
  };
  Flight Launch() const { return {game_, *game_}; }
  using Stage = void (MatchStatistics::*)(platform::Node& label, int amount);
  // Runs a label's next stage. A label of an earlier game fades out counting nothing, and one
  // that outlived its statistics just goes.
  static void Proceed(MatchStatistics* self, const Flight& flight, platform::Node& label,
                      int amount, Stage next);
  void Rise(platform::Node& label, int amount);
  void Fade(platform::Node& label);
  void Land(int amount);

  int moves_ = 0;
  std::vector<LedgerLine> ledger_;
  std::shared_ptr<int> game_ = std::make_shared<int>(0);
  platform::Tween count_;
};
