/*
 * Serves a house advertisement drawn with the engine's own nodes, and answers its listeners some
 * frames after the request rather than within the call. Requests queue their answers through
 * Later; Tick, driven by AdPanel's update, runs those that are due and rewrites the countdown.
 * Initialize has to come first, since it builds the panel that carries AdPanel. `showing_` holds
 * the placement on screen: Show sets it, and Close or BreakOff clears it through Hide and queues
 * the outcome.
 */
#include "platform/local/LocalAds.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Text.h"

namespace platform {
namespace {

constexpr Color kShade{0.02f, 0.03f, 0.08f, 0.96f};
constexpr Color kCard{0.16f, 0.12f, 0.34f, 1};
constexpr Color kGold{1, 0.86f, 0.45f, 1};
constexpr Color kLight{0.93f, 0.93f, 1, 1};

// Both anchors sit at the parent's centre, so `at` is an offset from there.
Node& Box(Node& parent, std::string name, Vec2 size, Vec2 at, Color color) {
  Node& node = parent.AddChild(std::move(name));
  node.anchorMin = node.anchorMax = {0.5f, 0.5f};
  node.sizeDelta = size;
  node.SetAnchoredPosition(at);
  node.AddComponent<Image>().color = color;
  return node;
}

Text& Words(Node& parent, std::string name, std::string text, Vec2 size, Vec2 at, float fontSize,
            Color color, bool bold = false) {
  Node& node = parent.AddChild(std::move(name));
  node.anchorMin = node.anchorMax = {0.5f, 0.5f};
  node.sizeDelta = size;
  node.SetAnchoredPosition(at);
  auto& label = node.AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  label.bold = bold;
  label.receivesInput = false;  // a press on the words is a press on what lies under them
  return label;
}

}  // namespace

// Each answer waits the same number of frames and `frames_` only grows, so the queue stays in
// order of due frame and Tick need look only at its front. The listener is stored beside the call
// as the key Forget searches by.
void LocalAds::Later(const void* listener, std::function<void()> run) {
  answers_.push_back({frames_ + kAnswerFrames, listener, std::move(run)});
}

// Says whether this request is to fail, and uses up one planned failure in doing so: with
// `failures_` at 2, the next two calls answer true and the third false.
bool LocalAds::Failing() {
  if (failures_ <= 0)
    return false;
  --failures_;
  return true;
}

void LocalAds::Initialize(std::string gameId, bool testMode, AdsInitializationListener* listener) {
  // Built even when the initialisation is going to fail, because that answer needs Tick to deliver
  // it.
  BuildPanel();
  Log::Info("LocalAds: initialising for game " + gameId + (testMode ? " (test mode)" : ""));
  // Failing is asked first, so an empty game id uses up a planned failure as well, though the
  // reason given is still the id.
  if (Failing() || gameId.empty()) {
    const std::string why = gameId.empty() ? "no game id" : "the service is unavailable";
    Later(listener, [listener, why] {
      listener->OnInitializationFailed(InitializationError::INTERNAL_ERROR, why);
    });
    return;
  }
  Later(listener, [this, listener] {
    // Turns true only when the answer is delivered, so a Load or Show made before then is refused.
    // It is set ahead of the callback so that the listener can load from inside it.
    initialized_ = true;
    listener->OnInitializationComplete();
  });
}

void LocalAds::Load(std::string placement, AdsLoadListener* listener) {
  // Before initialisation Failing is not reached, and no planned failure is used up.
  if (!initialized_ || Failing()) {
    // Taken now, because the initialisation may complete before the answer runs and the reason
    // would then be wrong.
    const bool ready = initialized_;
    Later(listener, [listener, placement, ready] {
      listener->OnAdFailedToLoad(placement,
                                 ready ? LoadError::NO_FILL : LoadError::INITIALIZE_FAILED,
                                 ready ? "no advertisement to fill it" : "not initialised");
    });
    return;
  }
  Later(listener, [this, listener, placement] {
    loaded_.insert(placement);
    listener->OnAdLoaded(placement);
  });
}

void LocalAds::Show(std::string placement, AdsShowListener* listener) {
  // One ad at a time. The house ad needs no download, so a placement that was not loaded (or whose
  // ad was shown already) is served all the same: a player who asks for a rewarded ad gets one.
  ShowError error = ShowError::UNKNOWN;
  std::string why;
  if (!initialized_) {
    error = ShowError::NOT_INITIALIZED;
    why = "not initialised";
  } else if (!showing_.empty()) {
    error = ShowError::NOT_READY;
    why = "another advertisement is showing";
  } else if (Failing()) {
    error = ShowError::VIDEO_PLAYER_ERROR;
    why = "the advertisement could not be played";
  }
  if (!why.empty()) {
    Later(listener,
          [listener, placement, error, why] { listener->OnShowFailure(placement, error, why); });
    return;
  }
  loaded_.erase(placement);
  showing_ = placement;
  showListener_ = listener;
  // The countdown starts with this call, before OnShowStart is delivered, and runs on unscaled
  // time, so slowing or stopping the game's time does not hold it.
  shownAt_ = engine_.time.unscaledTime;
  ++shown_;
  if (panel_ != nullptr)
    panel_->SetActive(true);
  Log::Info("LocalAds: showing " + placement);
  Later(listener, [listener, placement] { listener->OnShowStart(placement); });
}

// For a listener about to go away: queued answers hold its bare pointer. An ad on screen stays
// there, and closing it then reports to nobody.
void LocalAds::Forget(const void* listener) {
  std::erase_if(answers_, [listener](const Answer& answer) { return answer.listener == listener; });
  if (showListener_ == listener)
    showListener_ = nullptr;
}

double LocalAds::SecondsLeft() const {
  if (showing_.empty())
    return 0;
  return std::max(0.0, kCountdownSeconds - (engine_.time.unscaledTime - shownAt_));
}

void LocalAds::FinishCountdown() {
  // Moving the start back, rather than keeping a flag, makes SecondsLeft, the label and Close all
  // follow.
  shownAt_ = engine_.time.unscaledTime - kCountdownSeconds;
}

void LocalAds::Close() {
  if (showing_.empty())
    return;
  // Worked out before Hide: with nothing showing, SecondsLeft answers 0, and a skipped ad would
  // count as completed.
  const ShowCompletionState state =
      SecondsLeft() <= 0 ? ShowCompletionState::COMPLETED : ShowCompletionState::SKIPPED;
  AdsShowListener* listener = showListener_;
  const std::string placement = showing_;
  Hide();
  Log::Info(std::string("LocalAds: closed ") + placement + ", " + NameOf(state));
  if (listener != nullptr)
    Later(listener, [listener, placement, state] { listener->OnShowComplete(placement, state); });
}

void LocalAds::BreakOff() {
  if (showing_.empty())
    return;
  // Copied first, since Hide clears both.
  AdsShowListener* listener = showListener_;
  const std::string placement = showing_;
  Hide();
  if (listener != nullptr) {
    Later(listener, [listener, placement] {
      listener->OnShowFailure(placement, ShowError::VIDEO_PLAYER_ERROR,
                              "the advertisement broke off");
    });
  }
}

void LocalAds::Hide() {
  showing_.clear();
  showListener_ = nullptr;
  if (panel_ != nullptr)
    panel_->SetActive(false);
}

void LocalAds::Tick() {
  ++frames_;
  // An answer may ask again; that one is due on a later frame, so this loop ends.
  while (!answers_.empty() && answers_.front().dueFrame <= frames_) {
    // Taken off the queue before it runs, because the call may add answers or, through Forget,
    // erase some.
    std::function<void()> run = std::move(answers_.front().run);
    answers_.pop_front();
    run();
  }
  if (countdown_ != nullptr && !showing_.empty()) {
    const double left = SecondsLeft();
    // Rounded up, so 2.3 seconds left reads 3 and the label does not show 0 while time remains.
    countdown_->text = left > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left)))
                                : "Reward earned: close to collect";
  }
}

// `panel_` is set at the very end and tested at the start, so initialising again keeps the first
// panel.
void LocalAds::BuildPanel() {
  if (panel_ != nullptr)
    return;
  Node& root = engine_.scenes.PersistentScene().CreateRoot("Advertising");
  auto& canvas = root.AddComponent<Canvas>();
  canvas.referenceResolution = {1080, 1920};
  canvas.fitInside = true;
  canvas.FitScreen(engine_.ScreenSize());  // made during a frame, it was fitted as it was added
  // On the root and not on the panel, which is switched off between ads while answers still have
  // to be delivered.
  root.AddComponent<AdPanel>().ads = this;
  Node& panel = root.AddChild("AdPanel");
  panel.anchorMin = {0, 0};
  panel.anchorMax = {1, 1};
  panel.sizeDelta = {0, 0};
  panel.AddComponent<Image>().color = kShade;  // catches the pointer: the game waits under it
  Node& card = Box(panel, "HouseAd", {900, 1300}, {0, 40}, kCard);
  Box(card, "Band", {900, 16}, {0, 560}, kGold);
  Words(card, "Sponsor", "Advertisement", {800, 60}, {0, 600}, 34, kLight);
  Words(card, "Headline", "Brindle Gold Club", {860, 120}, {0, 400}, 84, kGold, true);
  Words(card, "Pitch", "Gilded card backs, velvet felts", {860, 80}, {0, 240}, 46, kLight);
  Words(card, "Pitch2", "and frames worthy of a champion.", {860, 80}, {0, 170}, 46, kLight);
  for (int i = 0; i < 5; ++i) {
    // Five cards, 160 apart and centred: x runs -320, -160, 0, 160, 320, with red pips on the even
    // ones.
    const float x = -320 + 160.0f * static_cast<float>(i);
    const Color suit = i % 2 == 0 ? Color{0.85f, 0.16f, 0.22f, 1} : Color{0.95f, 0.95f, 1, 1};
    Box(card, "Card" + std::to_string(i), {120, 170}, {x, -40}, kLight);
    Box(card, "Pip" + std::to_string(i), {50, 50}, {x, -40}, suit);
  }
  countdown_ = &Words(card, "Countdown", "", {860, 70}, {0, -300}, 44, kGold);
  Node& close = Box(panel, "AdCloseButton", {300, 110}, {0, -760}, kGold);
  Words(close, "Label", "Close", {300, 110}, {0, 0}, 44, kCard, true);
  // Works during the countdown too; Close then reports the ad as skipped.
  close.AddComponent<Button>().AddListener([this] { Close(); });
  panel.SetActive(false);
  panel_ = &panel;
}

void AdPanel::OnUpdate() {
  if (ads != nullptr)
    ads->Tick();
}

}  // namespace platform
