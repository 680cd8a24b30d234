#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>

#include "platform/Ads.h"
#include "platform/Component.h"

// The embedded stand-in for the advertising service. It serves one house advertisement of its
// own: a full-screen panel with a countdown and a close control, drawn over whatever scene is up.
// Closed before the countdown ends, the ad was skipped; after, completed. Loading, showing and
// initialising answer a few frames later, on the frame thread, and can be told to fail. Its ad
// needs no download: a placement is served whether or not it was loaded.
namespace platform {

class Engine;
class Node;
class Text;

class LocalAds : public Advertising {
 public:
  static constexpr double kCountdownSeconds = 5;  // unscaled: a paused game does not stop it
  static constexpr int kAnswerFrames = 3;

  explicit LocalAds(Engine& engine) : engine_(engine) {}

  bool IsInitialized() const override { return initialized_; }
  bool IsSupported() const override { return true; }
  const char* PlatformName() const override { return "Desktop"; }
  void Initialize(std::string gameId, bool testMode, AdsInitializationListener* listener) override;
  void Load(std::string placement, AdsLoadListener* listener) override;
  void Show(std::string placement, AdsShowListener* listener) override;
  void Forget(const void* listener) override;

  // The next `count` calls (initialise, load, show) fail.
  void FailNext(int count) { failures_ = count; }
  // The ad on screen: closed by its control, as the player would.
  bool Showing() const { return !showing_.empty(); }
  double SecondsLeft() const;
  void Close();
  // The countdown run out at once, as if the player had watched it through.
  void FinishCountdown();
  // The showing ad breaks off, as a player that cannot play the video would see.
  void BreakOff();
  const std::set<std::string>& Loaded() const { return loaded_; }
  int Shown() const { return shown_; }

  // Called once a frame by the panel's component.
  void Tick();

 private:
  void Later(const void* listener, std::function<void()> run);
  bool Failing();
  void BuildPanel();
  void Hide();

  Engine& engine_;
  bool initialized_ = false;
  int failures_ = 0;
  std::set<std::string> loaded_;
  std::string showing_;
  AdsShowListener* showListener_ = nullptr;
  double shownAt_ = 0;
  int shown_ = 0;
  struct Answer {
    std::uint64_t dueFrame;
    const void* listener;
    std::function<void()> run;
  };
  std::deque<Answer> answers_;
  std::uint64_t frames_ = 0;
  Node* panel_ = nullptr;
  Text* countdown_ = nullptr;
};

// Drives the stand-in from the persistent scene: its answers, the countdown's text.
class AdPanel : public Component {
 public:
  LocalAds* ads = nullptr;

 protected:
  void OnUpdate() override;
};

}  // namespace platform
