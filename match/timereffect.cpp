/*
 * Counts the match time down and turns what is left into a display, warnings, a picture countdown
 * and the end of the match. While the clock runs, OnUpdate draws the time, takes the frame off it,
 * and then tests the warning windows and colours the text. Warnings and the time-up picture share
 * Present, a chain of tweens in which each stage starts the next; the picture countdown has its
 * own chain in StartScaleAnimation. The end-game panel writes timerIsRunning too, so it can change
 * between two frames or two pictures.
 */
#include "match/timereffect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "board/BoardManager.h"
#include "match/endgame.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"

using platform::Ease;
using platform::Image;
using platform::Node;

namespace {

constexpr platform::Vec3 kNone{0, 0, 0};
constexpr platform::Vec3 kFull{1, 1, 1};

// A warning picture grows in, stays a moment and goes; the time-up picture stays a little longer.
constexpr float kGrowTime = 1;
constexpr float kWarningHold = 0.5f;
constexpr float kTimeUpHold = 0.8f;
constexpr float kFadeTime = 0.5f;
constexpr float kShrinkTime = 1;
// One countdown image a second: half of it growing, half shrinking.
constexpr float kCountdownHalf = 0.5f;

constexpr float kWarningTime = 120;
constexpr float kDangerTime = 60;

// Both ends excluded: a frame that lands on an end, or leaps over the window, does not warn.
bool Within(float time, float end) {
  // For an end of 60, a time of 59.7 warns, while 60 and 59.5 do not.
  return time > end - 0.5f && time < end;
}

}  // namespace

void timereffect::Run(bool running) {
  // Only a start can be refused; a request to stop goes through even when the match is decided.
  if (running && MatchDecided())
    return;
  timerIsRunning = running;
}

bool timereffect::MatchDecided() const {
  const BoardManager* board = BoardManager::instance();
  const endgame* ending = endgame::instance();
  return timeIsUp_ || (board != nullptr && board->tableauCardsExposed) ||
         (scoresummury != nullptr && scoresummury->ActiveInHierarchy()) ||
         (ending != nullptr && ending->GetNode().ActiveInHierarchy());
}

void timereffect::OnStart() {
  // This replaces whatever the field held; if the node has no player, PlayOnce stays silent.
  timesounds = GetNode().GetComponent<platform::AudioPlayer>();
  for (Image* picture : {twomin, threemin, onemin, thirtysec, timerimage}) {
    if (picture != nullptr)
      picture->GetNode().localScale = kNone;
  }
}

void timereffect::OnUpdate() {
  ShowTime();
  if (timerIsRunning) {
    if (timeRemaining > 0) {
      // The end is noticed one frame later: 0.010 less a frame of 0.016 leaves -0.006, and the
      // next running frame calls TimeIsUp.
      timeRemaining -= GetEngine().time.deltaTime;
    } else if (timeIsUp_) {
      // Unpause sets the flag without asking MatchDecided, so the clock can be running again after
      // the end; it is stopped here without a second announcement.
      timerIsRunning = false;
    } else {
      TimeIsUp();
    }
  }

  if (!timeshown && Within(timeRemaining, 60)) {
    platform::Log::Info("HalfTime");
    Warn(timeshown, onemin, oneminaudio);
  }
  if (!timeshown5 && Within(timeRemaining, 120))
    Warn(timeshown5, twomin, oneminaudio);
  if (!timeshown6 && Within(timeRemaining, 180))
    Warn(timeshown6, threemin, oneminaudio);
  if (!timeshown2 && Within(timeRemaining, 30)) {
    platform::Log::Info("30 sec");
    Warn(timeshown2, thirtysec, threesec);
  }
  if (!timeshown3 && Within(timeRemaining, 11)) {
    platform::Log::Info("10 sec");
    timeshown3 = true;
    StartCountdown();
  }

  if (timeText != nullptr) {
    // Below 60 both tests hold, so the danger test has to come second for its colour to win.
    if (timeRemaining < kWarningTime)
      timeText->color = waringncolor;
    if (timeRemaining < kDangerTime)
      timeText->color = dangercolor;
  }
}

void timereffect::ShowTime() {
  if (timeText == nullptr)
    return;
  // The last counted frame may take the time a little below zero; the display never shows that.
  const int seconds = static_cast<int>(std::floor(std::max(timeRemaining, 0.0f)));
  // The seconds are never negative, so the initial -1 matches nothing and the first call writes
  // the text.
  if (seconds == shownSeconds_)
    return;
  shownSeconds_ = seconds;
  char text[32];
  // 75.4 floors to 75 and reads "01:15"; 59.9 floors to 59 and reads "59".
  const int length =
      seconds < 60 ? std::snprintf(text, sizeof text, "%d", seconds)
                   : std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  timeText->text.assign(text, static_cast<std::size_t>(length));
}

void timereffect::TimeIsUp() {
  platform::Log::Info("Time has run out!");
  // Clears the small negative remainder, so that TimeBonusFor gives 0 from here on.
  timeRemaining = 0;
  timerIsRunning = false;
  timeIsUp_ = true;
  // The match is over: a move made while the time-up picture shows would score for the ranking.
  if (BoardManager* board = BoardManager::instance())
    board->LockBoard();
  PlayOnce(timeup);
  if (timerimage == nullptr) {
    if (scoresummury != nullptr)
      scoresummury->SetActive(true);
    return;
  }
  // The summary waits for the whole presentation: 1 second growing, 0.8 held and 1 shrinking, 2.8
  // in all if the game clock runs at normal speed.
  Present(*timerimage, kTimeUpHold, [this] {
    if (scoresummury != nullptr)
      scoresummury->SetActive(true);
  });
}

void timereffect::Warn(bool& shown, Image* picture, const platform::AudioClipRef& sound) {
  // The flag is set through the reference before anything else, so a warning without a picture
  // also fires just once.
  shown = true;
  PlayOnce(sound);
  if (picture == nullptr)
    return;
  Node* node = &picture->GetNode();
  Present(*picture, kWarningHold, [node] { node->SetActive(false); });
}

void timereffect::Present(Image& picture, float hold, std::function<void()> gone) {
  platform::Tweens* tweens = &GetEngine().tweens;
  Node* node = &picture.GetNode();
  node->localScale = kNone;
  node->SetActive(true);
  // The callbacks keep a pointer to the node and a reference to the picture, so both must outlive
  // the chain.
  tweens->Scale(*node, kFull, kGrowTime)
      .SetEase(Ease::OutExpo)
      .OnComplete([this, tweens, node, &picture, hold, gone = std::move(gone)] {
        // Real seconds: the picture stays as long for the player whatever the game clock does.
        holds_.push_back(tweens
                             ->DelayedCall(hold,
                                           [tweens, node, &picture, gone] {
                                             // The fade takes half as long as the shrink, so the
                                             // picture is already invisible when the shrink ends
                                             // and calls gone.
                                             tweens->Alpha(picture, 0, kFadeTime);
                                             tweens->Scale(*node, kNone, kShrinkTime)
                                                 .SetEase(Ease::OutExpo)
                                                 .OnComplete(gone);
                                           })
                             .SetUnscaled());
      });
}

void timereffect::StartCountdown() {
  if (countdownobject != nullptr) {
    // Scaled to nothing before it is activated, so that it does not flash at full size.
    countdownobject->GetNode().localScale = kNone;
    countdownobject->GetNode().SetActive(true);
  }
  StartScaleAnimation();
}

void timereffect::StartScaleAnimation() {
  // A pause ends the countdown for good: resuming does not bring its pictures back.
  if (!timerIsRunning)
    return;
  if (currentImageIndex >= static_cast<std::int32_t>(countdownImages.size())) {
    platform::Log::Info("Countdown complete!");
    return;
  }
  if (countdownobject == nullptr)
    return;
  countdownobject->sprite = countdownImages[static_cast<std::size_t>(currentImageIndex)];
  platform::Tweens* tweens = &GetEngine().tweens;
  Node* node = &countdownobject->GetNode();
  tweens->Scale(*node, kFull, kCountdownHalf)
      .SetEase(Ease::InOutExpo)
      .OnComplete([this, tweens, node] {
        PlayOnce(countdown);
        tweens->Scale(*node, kNone, kCountdownHalf).SetEase(Ease::InOutExpo).OnComplete([this] {
          // The index moves on only once the picture has shrunk away, so the sprite is not swapped
          // in view. The next call tests timerIsRunning again, which is why a pause lets the
          // current picture finish.
          ++currentImageIndex;
          StartScaleAnimation();
        });
      });
}

void timereffect::PlayOnce(const platform::AudioClipRef& clip) {
  if (timesounds != nullptr)
    timesounds->PlayOneShot(clip);
}

void timereffect::OnDestroy() {
  for (platform::Tween& hold : holds_)
    hold.Kill();
}
