/*
 * Sends in the match's score and reveals it as a chain of timed steps, each started by the end of
 * the one before: trick row, bonus row, final row, bests, gift, submit button, then a draining
 * countdown that returns to the platform. Submission runs beside that chain, with its own retries,
 * and does not hold it up. Every update recomposes the scores and writes the animated figures into
 * the labels, so the tweens only change numbers. Most steps have a fallback for a missing piece,
 * so the chain still reaches its end.
 */
#include "match/Scoresummury.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "animation/Messages.h"
#include "match/timereffect.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Tweens.h"
#include "progression/ProgressionUpdater.h"
#include "progression/adsmanager.h"
#include "scoring/MatchStatistics.h"
#include "shell/audiomanager.h"

using platform::Ease;
using platform::Vec3;

namespace {

constexpr platform::MessageName kResubmit{"Resubmit"};
constexpr float kRiseDepth = 100;
constexpr float kRetryAfter = 2;
// A platform that has not answered by then is asked again: the summary never waits for good.
constexpr float kAnswerAwaited = 10;
constexpr float kDrainSeconds = 45;
// A quarter is exact in binary, so four steps from 0 add up to exactly 1, which the equality test
// in ShowSubmitButton relies on.
constexpr float kGiftStep = 0.25f;
// Stored once the gift has been handed out. Being above 1, it keeps the gift image hidden and
// skips the filling in later matches, without passing the test for exactly 1 again.
constexpr float kGiftGranted = 2;

// The score as the platform reads it: the whole number as a single-precision value in its
// shortest form ("1234").
std::string ScoreText(int score) {
  char text[32];
  char* end = std::to_chars(text, text + sizeof text, static_cast<float>(score)).ptr;
  return std::string(text, static_cast<std::size_t>(end - text));
}

std::string Whole(float value) {
  return std::to_string(static_cast<long long>(std::lround(value)));
}

}  // namespace

// Wraps a step for a tween or a delayed call. The weak pointer is tested before `this` is touched,
// so a callback that outlives the summary does nothing.
std::function<void()> Scoresummury::Then(void (Scoresummury::*step)()) {
  return [this, alive = std::weak_ptr<bool>(alive_), step] {
    if (!alive.expired())
      (this->*step)();
  };
}

// The callback keeps the address of the float, and alive_ vouches only for this object, so pass
// members of the summary and never a local.
std::function<void(float)> Scoresummury::Sets(float& shown) {
  return [value = &shown, alive = std::weak_ptr<bool>(alive_)](float v) {
    if (!alive.expired())
      *value = v;
  };
}

void Scoresummury::OnCreate() {
  // The laid-out places are noted before Rise shifts anything; they are where each row and figure
  // comes to rest.
  if (trickshotscoreimage != nullptr)
    popscoreimagetargetpos = trickshotscoreimage->GetNode().Position();
  if (timebonusimage != nullptr)
    fallscoreimagetargetpos = timebonusimage->GetNode().Position();
  if (finalscoreimage != nullptr)
    finalscoreitargetpos = finalscoreimage->GetNode().Position();
  if (trickscoretext != nullptr)
    popscoretexttargetpos = trickscoretext->GetNode().Position();
  if (timescoretext != nullptr)
    fallscoretexttargetpos = timescoretext->GetNode().Position();
  if (finalscoretext != nullptr)
    finaltexttargetpos = finalscoretext->GetNode().Position();
  // Everything but the trick figure starts in the trick row's colour, see-through; a row's
  // picture brings what is written on it along.
  if (trickshotscoreimage != nullptr) {
    platform::Color hidden = trickshotscoreimage->color;
    hidden.a = 0;
    // Entries may be null; the loop that colours them checks each one.
    std::vector<platform::Graphic*> graphics{timescoretext, finalscoretext, submitbutton};
    for (platform::Image* row : {trickshotscoreimage, timebonusimage, finalscoreimage}) {
      if (row == nullptr)
        continue;
      for (platform::Graphic* graphic :
           row->GetNode().GetComponentsInChildren<platform::Graphic>(true))
        graphics.push_back(graphic);
    }
    for (platform::Graphic* graphic : graphics) {
      if (graphic != nullptr)
        graphic->color = hidden;
    }
  }
  if (submitbutton != nullptr)
    submitbutton->GetNode().localScale = {0, 0, 0};
  if (scorepanel != nullptr)
    scorepanel->localScale = {0, 0, 0};
  // The shade over the board fades in while the panel grows, as every panel's backdrop does.
  if (auto* backdrop = GetNode().GetComponent<platform::Image>()) {
    // The designed opacity is saved before it is cleared, for OnEnable fades back to it.
    backdropAlpha_ = backdrop->color.a;
    backdrop->color.a = 0;
  }
}

void Scoresummury::OnEnable() {
  // The opening runs once. Enabling the node again neither restarts the chain nor submits again.
  if (opened_)
    return;
  opened_ = true;
  // ComposeScore keeps asking the countdown for the bonus on every update, so the clock is stopped
  // before the reveal begins.
  if (timereffect* countdown = timereffect::instance())
    countdown->timerIsRunning = false;
  platform::Tweens& tweens = GetEngine().tweens;
  if (auto* backdrop = GetNode().GetComponent<platform::Image>())
    tweens.Alpha(*backdrop, backdropAlpha_, 0.3f);
  if (scorepanel != nullptr) {
    tweens.Scale(*scorepanel, {1, 1, 1}, 0.3f)
        .SetEase(Ease::InOutExpo)
        .OnComplete(Then(&Scoresummury::RiseTrickRow));
  } else {
    // Without a panel, a call after the same 0.3 seconds takes the place of the tween's end, so
    // the score is still submitted.
    tweens.DelayedCall(0.3f, Then(&Scoresummury::RiseTrickRow));
  }
  if (ProgressionUpdater* progression = ProgressionUpdater::instance())
    progression->setsnowball();
  if (bgmusic != nullptr)
    tweens.Volume(*bgmusic, bgmusic->Volume() / 15, 0.4f).SetEase(Ease::InQuad);
  Play(ScoreSummuryenablesound);
}

void Scoresummury::OnStart() {
  platform::KeyValueStore& store = GetEngine().Store();
  fillamount = store.GetFloat(GiftFillKey, 0);
  if (giftimage != nullptr) {
    giftimage->localScale = {0, 0, 0};
    giftimage->SetActive(fillamount < 1);
  }
  if (fillamount >= 1)
    platform::Log::Info("Prizes Granted");
  bestScoreToday = store.GetInt(BestScoreTodayKey, 0);
  bestScoreAllTime = store.GetInt(BestScoreAllTimeKey, 0);
  // A date this game did not write counts as the earliest: today's best starts again.
  lastSavedDate = platform::DateTime::Parse(
                      store.GetString(LastSavedDateKey, platform::DateTime::MinValue().ToString()))
                      .value_or(platform::DateTime::MinValue());
  // Only the dates are compared: a best saved at 23:50 is dropped by a summary that starts at
  // 00:10. StoreBestToday also stamps the current time, so the next summary that day keeps the new
  // best. A clock set back resets nothing.
  if (GetEngine().LocalClock().Today() > lastSavedDate.Date()) {
    bestScoreToday = 0;
    StoreBestToday();
  }
}

void Scoresummury::OnUpdate() {
  ComposeScore();
  ShowFigures();
}

// Without statistics or a countdown the matching part counts as 0. Submit takes its figure from
// finalscore, so an update must have run before the first submission.
void Scoresummury::ComposeScore() {
  const MatchStatistics* stats = MatchStatistics::instance();
  const timereffect* countdown = timereffect::instance();
  trickscore = stats != nullptr ? stats->EarnedByMoves() : 0;
  timebonusscore = countdown != nullptr ? countdown->TimeBonusFor(trickscore) : 0;
  finalscore = trickscore + timebonusscore;
}

// A label is written only when its rounded text changes: a count going from 12.1 to 12.4 leaves
// "12" alone.
void Scoresummury::ShowFigures() {
  const auto show = [](platform::Text* label, float value) {
    if (label == nullptr)
      return;
    std::string text = Whole(value);
    if (label->text != text)
      label->text = std::move(text);
  };
  show(trickscoretext, popscorevalue);
  show(timescoretext, fallscorevalue);
  show(finalscoretext, finalscorevalue);
  show(besttodaytext, finalscorevaluetoday);
  show(bestalltimettext, finalscorevaluealltime);
  if (giftmask != nullptr)
    giftmask->SetFillAmount(fillamount);
}

void Scoresummury::Play(const platform::AudioClipRef& clip) {
  if (audioo != nullptr && clip != nullptr)
    audioo->PlayOneShot(clip);
}

// Starts a row and its figure 100 units below their places and brings them up while they turn
// white. The next step hangs on the figure's colour tween, not on the movement: the trick row
// moves for 0.3 seconds but is followed after 0.4. With no figure, a delayed call of the same
// length carries the chain on.
void Scoresummury::Rise(platform::Image* row, platform::Text* figure, Vec3 rowAt, Vec3 figureAt,
                        float move, float figureColour, void (Scoresummury::*next)()) {
  platform::Tweens& tweens = GetEngine().tweens;
  const Vec3 below{0, kRiseDepth, 0};
  if (row != nullptr) {
    row->GetNode().SetPosition(rowAt - below);
    tweens.Move(row->GetNode(), rowAt, move).SetEase(Ease::InOutExpo);
    for (platform::Graphic* graphic :
         row->GetNode().GetComponentsInChildren<platform::Graphic>(true))
      tweens.Color(*graphic, platform::Color::White(), move).SetEase(Ease::InOutExpo);
  }
  if (figure == nullptr) {
    tweens.DelayedCall(figureColour, Then(next));
    return;
  }
  figure->GetNode().SetPosition(figureAt - below);
  tweens.Move(figure->GetNode(), figureAt, move).SetEase(Ease::InOutExpo);
  tweens.Color(*figure, platform::Color::White(), figureColour)
      .SetEase(Ease::InOutExpo)
      .OnComplete(Then(next));
}

// Counts from whatever `shown` holds now to the target. A null `next` ends there, as the counts of
// the bests do.
void Scoresummury::Count(float& shown, int to, float seconds, const platform::AudioClipRef& sound,
                         void (Scoresummury::*next)()) {
  Play(sound);
  GetEngine().haptics.Play(scorehapticc);
  platform::Tween count = GetEngine()
                              .tweens.Value(shown, static_cast<float>(to), seconds, Sets(shown))
                              .SetEase(Ease::InOutExpo);
  if (next != nullptr)
    count.OnComplete(Then(next));
}

// The score goes out before the first row moves, so leaving during the reveal does not lose it.
void Scoresummury::RiseTrickRow() {
  Submit();
  Rise(trickshotscoreimage, trickscoretext, popscoreimagetargetpos, popscoretexttargetpos, 0.3f,
       0.4f, &Scoresummury::CountTrick);
}

void Scoresummury::CountTrick() {
  // The exchange sets the flag and returns its old value, so a second arrival stops here and
  // cannot start a second chain. The later steps guard themselves the same way.
  if (std::exchange(passed1, true))
    return;
  Count(popscorevalue, trickscore, 0.3f, bubblesounds, &Scoresummury::RiseBonusRow);
  if (ProgressionUpdater* progression = ProgressionUpdater::instance())
    progression->UpdateProgressionData();
}

void Scoresummury::RiseBonusRow() {
  Rise(timebonusimage, timescoretext, fallscoreimagetargetpos, fallscoretexttargetpos, 0.3f, 0.3f,
       &Scoresummury::CountBonus);
}

void Scoresummury::CountBonus() {
  if (std::exchange(passed2, true))
    return;
  Count(fallscorevalue, timebonusscore, 0.3f, bubblesounds, &Scoresummury::RiseFinalRow);
}

void Scoresummury::RiseFinalRow() {
  Rise(finalscoreimage, finalscoretext, finalscoreitargetpos, finaltexttargetpos, 0.4f, 0.4f,
       &Scoresummury::CountFinal);
}

void Scoresummury::CountFinal() {
  if (std::exchange(passed4, true))
    return;
  Count(finalscorevalue, finalscore, 1.4f, subsound, &Scoresummury::Flourish);
  const audiomanager* audio = audiomanager::instance();
  // The ad is requested as the final count starts, not after it. It is left out only when an
  // audiomanager exists and has iscashhh set.
  if (audio == nullptr || !audio->iscashhh) {
    if (adsmanager* ads = adsmanager::instance())
      ads->ShowNonRewardedAd();
  }
}

void Scoresummury::Flourish() {
  Play(sayyes);
  if (finalscoretext == nullptr) {
    // 0.8 seconds is the time the growing and settling of the figure would have taken, 0.4 each.
    GetEngine().tweens.DelayedCall(0.8f, Then(&Scoresummury::Bests));
    return;
  }
  GetEngine()
      .tweens.Scale(finalscoretext->GetNode(), {2.5f, 2.5f, 2.5f}, 0.4f)
      .SetEase(Ease::InOutExpo)
      .OnComplete(Then(&Scoresummury::SettleFinalFigure));
}

// Reached only through Flourish when finalscoretext is set, so it is not checked again here.
void Scoresummury::SettleFinalFigure() {
  GetEngine()
      .tweens.Scale(finalscoretext->GetNode(), {1, 1, 1}, 0.4f)
      .SetEase(Ease::InOutExpo)
      .OnComplete(Then(&Scoresummury::Bests));
}

void Scoresummury::Bests() {
  platform::Log::Info("Final Score " + std::to_string(finalscore));
  UpdateScore(finalscore);
  Play(finalcoin);
  // A fill of 1 or more has nothing left to add. Exactly 1 at this point means the gift was filled
  // but not yet handed out, which ShowSubmitButton then does.
  if (fillamount >= 1)
    ShowSubmitButton();
  else
    FillGift();
}

// Both bests must be beaten, not equalled, to be replaced. With 800 today and 1500 of all time, a
// score of 1000 becomes today's best, is stored and shows the today mark, while the all-time
// figure simply counts up to 1500.
void Scoresummury::UpdateScore(int newScore) {
  currentScore = newScore;
  const auto countBest = [this](float& shown, int to, bool& passed) {
    if (std::exchange(passed, true))
      return;
    Count(shown, to, 0.4f, bubblesounds, nullptr);
  };
  if (bestScoreToday < newScore) {
    bestScoreToday = newScore;
    StoreBestToday();
    countBest(finalscorevaluetoday, finalscore, passed8);
    if (newtoday != nullptr)
      newtoday->SetActive(true);
  } else {
    countBest(finalscorevaluetoday, bestScoreToday, passed8);
  }
  if (bestScoreAllTime >= currentScore) {
    countBest(finalscorevaluealltime, bestScoreAllTime, passed7);
  } else {
    bestScoreAllTime = currentScore;
    platform::KeyValueStore& store = GetEngine().Store();
    store.SetInt(BestScoreAllTimeKey, bestScoreAllTime);
    store.Save();
    countBest(finalscorevaluealltime, finalscore, passed7);
    if (newalltime != nullptr)
      newalltime->SetActive(true);
  }
}

// The score and its time are written together because OnStart uses the time to decide whether the
// score still belongs to today. The reset to 0 goes through here too.
void Scoresummury::StoreBestToday() {
  lastSavedDate = GetEngine().LocalClock().Now();
  platform::KeyValueStore& store = GetEngine().Store();
  store.SetInt(BestScoreTodayKey, bestScoreToday);
  store.SetString(LastSavedDateKey, lastSavedDate.ToString());
  store.Save();
}

void Scoresummury::FillGift() {
  if (std::exchange(passed5, true))
    return;
  if (giftimage == nullptr) {
    AdvanceGift();
    return;
  }
  GetEngine()
      .tweens.Scale(*giftimage, {1, 1, 1}, 0.4f)
      .SetEase(Ease::InOutExpo)
      .OnComplete(Then(&Scoresummury::AdvanceGift));
}

void Scoresummury::AdvanceGift() {
  const float from = fillamount;
  const float to = from + kGiftStep;
  platform::KeyValueStore& store = GetEngine().Store();
  // The new fill is stored before the three-second animation, so closing the game midway keeps the
  // step. From 0.75, 1 is stored; if the game closes then, the next summary finds a full gift and
  // hands it out.
  store.SetFloat(GiftFillKey, to);
  store.Save();
  GetEngine()
      .tweens.Value(from, to, 3.0f, Sets(fillamount))
      .OnComplete(Then(&Scoresummury::ShowSubmitButton));
}

void Scoresummury::ShowSubmitButton() {
  platform::Log::Info("Score Completes");
  GetEngine().haptics.Play(scorehapticc);
  // True only between the last step and the handing out. Storing kGiftGranted straight away keeps
  // the panel from opening again in the next match.
  if (fillamount == 1) {
    Play(giftaudio);
    if (giftpanel != nullptr)
      giftpanel->SetActive(true);
    fillamount = kGiftGranted;
    platform::KeyValueStore& store = GetEngine().Store();
    store.SetFloat(GiftFillKey, fillamount);
    store.Save();
  }
  if (submitbutton == nullptr) {
    GetEngine().tweens.DelayedCall(2, Then(&Scoresummury::Drain));
    return;
  }
  platform::Tweens& tweens = GetEngine().tweens;
  platform::Node& button = submitbutton->GetNode();
  button.SetActive(true);
  tweens.Scale(button, {1, 1, 1}, 0.3f).SetEase(Ease::InOutExpo);
  // The drain waits for this two-second colour tween, not for the shorter scaling; the branch
  // without a button waits the same two seconds.
  tweens.Color(*submitbutton, acolor, 2)
      .SetEase(Ease::InOutExpo)
      .OnComplete(Then(&Scoresummury::Drain));
}

// Gives the player 45 seconds, shown by the emptying mask, before the match returns to the
// platform by itself. Without a mask the same time passes unseen.
void Scoresummury::Drain() {
  if (submitmask == nullptr) {
    GetEngine().tweens.DelayedCall(kDrainSeconds, Then(&Scoresummury::Drained));
    return;
  }
  submitmask->GetNode().SetActive(true);
  submitmask->SetFillAmount(1);
  GetEngine()
      .tweens.Fill(*submitmask, 0, kDrainSeconds)
      .SetEase(Ease::Linear)
      .OnComplete(Then(&Scoresummury::Drained));
}

void Scoresummury::Drained() {
  platform::Log::Info("Submit Score Now!");
  MatchComplete();
}

void Scoresummury::MatchComplete() {
  // Only the first call gets through, so the platform is asked to take over once, whether the
  // drain or something else came first.
  if (std::exchange(returned_, true))
    return;
  if (bgmusic != nullptr)
    bgmusic->Stop();
  GetEngine().TournamentPlatform().ReturnToPlatform();
}

void Scoresummury::Submit() {
  // The score is fixed at the first submission. Repeats send the same figure even though
  // finalscore is recomposed on every update.
  if (submissions_.empty())
    lastscore = finalscore;
  const std::size_t index = submissions_.size();
  // The entry is added and the retry timer set before the platform is called, so an answer
  // arriving during the call finds its entry and can cancel the timer. The index ties each answer
  // to its own submission.
  submissions_.push_back({ScoreText(lastscore), "pending"});
  // Asked again if no answer comes; an answer cancels that.
  CancelInvoke(kResubmit);
  Invoke(kResubmit, kAnswerAwaited);
  const std::weak_ptr<bool> alive = alive_;
  GetEngine().TournamentPlatform().SubmitScore(
      submissions_.back().score,
      [this, alive, index] {
        if (!alive.expired())
          Answered(index, true, "success");
      },
      [this, alive, index](std::string reason) {
        if (!alive.expired())
          Answered(index, false, std::move(reason));
      });
}

// Every answer is recorded, but after a success the rest changes nothing more. A success for any
// submission settles the matter, even one that comes after a repeat was sent.
void Scoresummury::Answered(std::size_t submission, bool success, std::string answer) {
  submissions_[submission].answer = std::move(answer);
  if (succeeded_)
    return;
  if (success) {
    succeeded_ = true;
    CancelInvoke(kResubmit);
    platform::Log::Info("Success");
    GetEngine().TournamentPlatform().EndReplay();
    return;
  }
  platform::Log::Warning("Fail: " + submissions_[submission].answer);
  GetEngine().TournamentPlatform().ShowResultsWithScore(finalscore);
  // Only the answer to the newest submission decides when to ask again.
  if (submission + 1 == submissions_.size()) {
    CancelInvoke(kResubmit);
    Invoke(kResubmit, kRetryAfter);
  }
}

void Scoresummury::Resubmit() {
  if (!succeeded_)
    Submit();
}

// Ties the name passed to Invoke and CancelInvoke to the method it stands for. The table is
// static, so it is built on the first call and shared by all summaries.
const platform::MessageTable* Scoresummury::Messages() const {
  static const auto table = platform::MessageTable::Of<Scoresummury>({
      {kResubmit, &Scoresummury::Resubmit},
  });
  return &table;
}
