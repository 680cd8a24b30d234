/*
 * Books each score change at once and sends its label through a chain of tweens: AddScore, Rise,
 * MoveScore, hidescoreandincrease. The last stage calls Land, which adds the amount to the shown
 * total and starts the counting text. Each move carries a Flight, which Proceed checks when the
 * move completes, so ResetState can void the labels still in the air by raising the game number.
 * The component also runs the match clock, which advances only while timeRun is set.
 */
#include "scoring/MatchStatistics.h"

#include <charconv>
#include <vector>

#include "animation/Messages.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "scoring/TimeToString.h"

using platform::Ease;
using platform::Node;
using platform::Vec3;

namespace {

// The label's trip: it drops below its origin at once, rises above it while fading in, flies to
// the score panel and fades out there.
constexpr float kDropTime = 0.01f;
// Rise adds kDrop + kRise to the dropped position: from 145 below the origin up by 245 ends 100
// above it.
constexpr float kDrop = 145;
constexpr float kRiseTime = 0.5f;
constexpr float kRise = 100;
constexpr float kFlightTime = 0.4f;
constexpr float kFadeTime = 0.3f;
constexpr float kCountTime = 0.5f;

// Past 99 minutes the clock shows no figures.
constexpr float kLongestShownTime = 5940;

}  // namespace

// False both when the component is gone, as the weak reference no longer locks, and when
// ResetState has moved the number on.
bool MatchStatistics::Flight::Current() const {
  const std::shared_ptr<const int> current = game.lock();
  return current != nullptr && *current == number;
}

void MatchStatistics::AddScore(int amount, Node* origin, ScoreReason reason) {
  score += amount;
  // Written before the return for 0, so a move that earned nothing still leaves a line.
  ledger_.push_back({moves_, GetEngine().time.frameCount, std::move(reason), amount});
  platform::Log::Info("Add Score");
  if (amount == 0)
    return;

  Node* label = nullptr;
  if (CanvasObject != nullptr && origin != nullptr)
    label = GetEngine().resources.Instantiate(scoretext, *CanvasObject);
  if (label == nullptr) {
    // The points must still reach the total that the end of the match reads.
    platform::Log::Warning("No score label for " + std::to_string(amount));
    // Lands at once, without the label's delay.
    Land(amount);
    return;
  }
  const std::vector<platform::Text*> texts = label->GetComponentsInChildren<platform::Text>(true);
  for (platform::Text* text : texts)
    text->text = amount > 0 ? "+" + std::to_string(amount) : std::to_string(amount);
  if (!texts.empty())
    texts.back()->color = amount > 0 ? pluscolor : minuscolor;
  // Must come before the first tween, whose target is worked out from the label's local position.
  label->SetPosition(origin->Position());
  if (auto* group = label->GetComponent<platform::FadeGroup>())
    group->alpha = 0;
  label->SetActive(true);

  const Flight flight = Launch();
  GetEngine()
      .tweens.MoveLocal(*label, label->localPosition - Vec3{0, kDrop, 0}, kDropTime)
      .OnComplete([this, label, amount, flight] {
        Proceed(this, flight, *label, amount, &MatchStatistics::Rise);
      });
}

void MatchStatistics::Rise(Node& label, int amount) {
  platform::Tweens& tweens = GetEngine().tweens;
  if (auto* group = label.GetComponent<platform::FadeGroup>())
    tweens.Alpha(*group, 1, kRiseTime).SetEase(Ease::OutQuad);
  // Proceed enters this stage only while the flight is current, so the new stamp carries the same
  // number as the one before.
  const Flight flight = Launch();
  tweens.MoveLocal(label, label.localPosition + Vec3{0, kDrop + kRise, 0}, kRiseTime)
      .SetEase(Ease::OutBack)
      .OnComplete([this, &label, amount, flight] {
        Proceed(this, flight, label, amount, &MatchStatistics::MoveScore);
      });
}

void MatchStatistics::MoveScore(Node& label, int amount) {
  // With nowhere to fly to, the label fades where it is and its amount still counts.
  if (scorepanel == nullptr) {
    hidescoreandincrease(label, amount);
    return;
  }
  const Flight flight = Launch();
  // To where the panel shows on screen, whatever node the labels are made under.
  GetEngine()
      .tweens.Move(label, scorepanel->Position(), kFlightTime)
      .SetEase(Ease::OutQuad)
      .OnComplete([this, &label, amount, flight] {
        Proceed(this, flight, label, amount, &MatchStatistics::hidescoreandincrease);
      });
}

// Static because self may already be destroyed when a tween ends. The flight's own reference is
// asked first, and self is touched only after it proves alive.
void MatchStatistics::Proceed(MatchStatistics* self, const Flight& flight, Node& label, int amount,
                              Stage next) {
  if (flight.game.expired()) {
    label.Destroy();
    return;
  }
  if (flight.Current())
    (self->*next)(label, amount);
  else
    self->Fade(label);
}

void MatchStatistics::hidescoreandincrease(Node& label, int amount) {
  Fade(label);
  Land(amount);
}

// The callback holds the label alone, not this component, so the fade can finish after the
// statistics are gone. A label without a FadeGroup is destroyed at once.
void MatchStatistics::Fade(Node& label) {
  auto* group = label.GetComponent<platform::FadeGroup>();
  if (group == nullptr) {
    label.Destroy();
    return;
  }
  GetEngine().tweens.Alpha(*group, 0, kFadeTime).SetEase(Ease::OutQuad).OnComplete([&label] {
    label.Destroy();
  });
}

void MatchStatistics::Land(int amount) {
  // Added before the early returns, so the total is right even when there is no text to show it or
  // the text cannot be parsed.
  finalscore += amount;
  if (scoreText == nullptr)
    return;
  const std::string& text = scoreText->text;
  int shown = 0;
  // The whole text has to be a number: "120" passes, while "1,200" stops at the comma and is
  // refused.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), shown);
  if (error != std::errc{} || end != text.data() + text.size()) {
    platform::Log::Error("The score text \"" + text + "\" is no integer; the total " +
                         std::to_string(finalscore) + " is not counted up");
    return;
  }
  // A later count starts from what the earlier one shows and ends on the newer total, so the
  // earlier one has nothing left to show.
  count_.Kill();
  // With 40 on screen on the way to 50 and 10 more landing, the new count runs from 40 to 60.
  count_ = GetEngine()
               .tweens
               .Value(static_cast<float>(shown), static_cast<float>(finalscore), kCountTime,
                      [this](float value) {
                        // Cut to a whole number, so the text stays parseable when another label
                        // lands in mid-count.
                        if (scoreText != nullptr)
                          scoreText->text = std::to_string(static_cast<int>(value));
                      })
               .SetEase(Ease::OutCubic);
}

void MatchStatistics::RefreshMovesText() {
  if (movesText != nullptr)
    movesText->text = "moves: " + std::to_string(moves_);
}

// Frame time is added only while the clock runs, so a stopped stretch never enters the elapsed
// time. While stopped, the text keeps its last value.
void MatchStatistics::ShowTime() {
  if (!timeRun)
    return;
  totalTime += GetEngine().time.deltaTime;
  const float elapsed = GetGameTime();
  if (timeText != nullptr) {
    timeText->text =
        "time: " + (elapsed > kLongestShownTime ? std::string("∞")
                                                : TimeToString::GetTimeStringMSFormat(elapsed));
  }
}

void MatchStatistics::ResetState() {
  startTime = static_cast<float>(GetEngine().time.time);
  // Starting both at the same value makes GetGameTime begin at 0.
  totalTime = startTime;
  vegasScore = -52;
  score = 0;
  timebonus = 0;
  ledger_.clear();
  // The setter also rewrites the moves text.
  moves(0);
  timeRun = true;
  // The shown total starts again with the game: carried over, it would put the points of an
  // abandoned deal into this game's result. Labels of that deal still in flight count nothing.
  ++*game_;
  // A count still running would write the old game's figures over the "0" set below.
  count_.Kill();
  finalscore = 0;
  if (scoreText != nullptr)
    scoreText->text = "0";
}

std::string_view MatchStatistics::GetStringScoreType() const {
  switch (scoreType) {
    case ScoreType::none:
      return "none";
    case ScoreType::normal:
      return "normal";
    case ScoreType::vegas:
      return "vegas";
  }
  return "none";
}

// A toggle switching off is ignored; the type changes only through the one that switches on.
void MatchStatistics::OnNormalScoreToggleSetting(bool on) {
  if (on)
    ChangeScoringType(ScoreType::normal);
}

void MatchStatistics::OnVegasScoreToggleSetting(bool on) {
  if (on)
    ChangeScoringType(ScoreType::vegas);
}

void MatchStatistics::OnDestroy() {
  // The count's callback captures this component and must not run after it is gone.
  count_.Kill();
}

const platform::MessageTable* MatchStatistics::Messages() const {
  static const auto table = platform::MessageTable::Of<MatchStatistics>({
      {msg::ResetState, &MatchStatistics::ResetState},
  });
  return &table;
}
