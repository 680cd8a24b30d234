#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Haptics.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Text.h"

// The end of the match, wherever it came from (a won board, the time up, the end-game panel):
// the result composed of the trick score and the time bonus, submitted to the tournament platform,
// presented row by row, the bests of the day and of all time kept on the device, the gift meter
// advanced, and the way back to the platform.
//
// The trick score is every amount the moves earned, whether or not its floating label has landed
// yet, so that the submitted score is what the player earned even when the summary opens while
// the last labels fly; the time bonus counts once.
class Scoresummury : public platform::Component, public platform::OnePerScene<Scoresummury> {
 public:
  static constexpr std::string_view BestScoreTodayKey = "BestScoreToday";
  static constexpr std::string_view BestScoreAllTimeKey = "BestScoreAllTime";
  static constexpr std::string_view LastSavedDateKey = "LastSavedDate";
  static constexpr std::string_view GiftFillKey = "giftfill";

  int trickscore = 0;
  int timebonusscore = 0;
  int finalscore = 0;
  int lastscore = 0;
  float popscorevalue = 0;
  float fallscorevalue = 0;
  float finalscorevalue = 0;
  float finalscorevaluetoday = 0;
  float finalscorevaluealltime = 0;
  bool passed1 = false;
  bool passed2 = false;
  bool passed4 = false;
  bool passed5 = false;
  bool passed7 = false;
  bool passed8 = false;
  float fillamount = 0;
  int bestScoreToday = 0;
  int bestScoreAllTime = 0;
  int currentScore = 0;
  platform::DateTime lastSavedDate;

  platform::Node* scorepanel = nullptr;
  platform::Image* trickshotscoreimage = nullptr;
  platform::Image* timebonusimage = nullptr;
  platform::Image* finalscoreimage = nullptr;
  platform::Text* trickscoretext = nullptr;
  platform::Text* timescoretext = nullptr;
  platform::Text* finalscoretext = nullptr;
  platform::Vec3 popscoreimagetargetpos;
  platform::Vec3 fallscoreimagetargetpos;
  platform::Vec3 finalscoreitargetpos;
  platform::Vec3 popscoretexttargetpos;
  platform::Vec3 fallscoretexttargetpos;
  platform::Vec3 finaltexttargetpos;
  platform::Text* besttodaytext = nullptr;
  platform::Text* bestalltimettext = nullptr;
  platform::Node* newtoday = nullptr;
  platform::Node* newalltime = nullptr;
  platform::Image* submitbutton = nullptr;
  platform::Color acolor = platform::Color::White();
  platform::Image* submitmask = nullptr;
  platform::Node* giftimage = nullptr;
  platform::Image* giftmask = nullptr;
  platform::Node* giftpanel = nullptr;
  platform::AudioPlayer* audioo = nullptr;
  platform::AudioClipRef ScoreSummuryenablesound;
  platform::AudioClipRef bubblesounds;
  platform::AudioClipRef subsound;
  platform::AudioClipRef sayyes;
  platform::AudioClipRef finalcoin;
  platform::AudioClipRef giftaudio;
  platform::HapticEffect scorehapticc = platform::HapticEffect::Light;
  platform::AudioPlayer* bgmusic = nullptr;

  // What the platform answered to each submission, oldest first: "pending", "success", or the
  // reason of a failure.
  struct Submission {
    std::string score;
    std::string answer;
  };
  const std::vector<Submission>& Submissions() const { return submissions_; }
  // Whether the summary has handed the screen back to the platform.
  bool Returned() const { return returned_; }

  // Back to the platform, from the submit button or at the end of the drain.
  void MatchComplete();
  void UpdateScore(int newScore);

  const platform::MessageTable* Messages() const override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void ComposeScore();
  void ShowFigures();
  void Submit();
  void Resubmit();
  void Answered(std::size_t submission, bool success, std::string answer);
  void StoreBestToday();
  // The staged presentation, one step a method, each started by the end of the one before.
  void RiseTrickRow();
  void CountTrick();
  void RiseBonusRow();
  void CountBonus();
  void RiseFinalRow();
  void CountFinal();
  void Flourish();
  void SettleFinalFigure();
  void Bests();
  void FillGift();
  void AdvanceGift();
  void ShowSubmitButton();
  void Drain();
  void Drained();
  void Rise(platform::Image* row, platform::Text* figure, platform::Vec3 rowAt,
            platform::Vec3 figureAt, float move, float figureColour, void (Scoresummury::*next)());
  void Count(float& shown, int to, float seconds, const platform::AudioClipRef& sound,
             void (Scoresummury::*next)());
  void Play(const platform::AudioClipRef& clip);
  // A tween's callback, and a value tween's setter, that act only while this summary lives.
  std::function<void()> Then(void (Scoresummury::*step)());
  std::function<void(float)> Sets(float& shown);

  bool opened_ = false;
  float backdropAlpha_ = 1;
  bool returned_ = false;
  bool succeeded_ = false;
  std::vector<Submission> submissions_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
