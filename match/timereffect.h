#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "animation/Countdown.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Text.h"
#include "platform/Tweens.h"

// The match countdown: it shows the time left, warns at three, two and one minute and at thirty
// seconds with a picture and a sound, counts the last ten seconds down in pictures, and when the
// time is up shows its picture and then the end-of-match summary. It stands still until someone
// runs it (after the deal, the first card or button sound); a scene runs one match, so nothing
// here is ever reset.
class timereffect : public platform::Component,
                    public platform::OnePerScene<timereffect>,
                    public Countdown {
 public:
  float timeRemaining = 120;
  bool timerIsRunning = false;
  platform::Text* timeText = nullptr;

  // Each warning fires once, when the time left passes through its half-second window.
  bool timeshown = false;   // one minute
  bool timeshown2 = false;  // thirty seconds
  bool timeshown3 = false;  // the ten-second picture countdown has started
  bool timeshown5 = false;  // two minutes
  bool timeshown6 = false;  // three minutes

  platform::Image* timerimage = nullptr;
  platform::Image* onemin = nullptr;
  platform::Image* twomin = nullptr;
  platform::Image* threemin = nullptr;
  platform::Image* thirtysec = nullptr;
  platform::Image* countdownobject = nullptr;
  std::vector<platform::SpriteRef> countdownImages;
  std::int32_t currentImageIndex = 0;

  platform::AudioPlayer* timesounds = nullptr;
  platform::AudioClipRef timeup;
  platform::AudioClipRef countdown;
  platform::AudioClipRef oneminaudio;
  platform::AudioClipRef threesec;

  platform::Node* scoresummury = nullptr;
  platform::Color waringncolor;
  platform::Color dangercolor;

  void pause() { timerIsRunning = false; }
  void Unpause() { timerIsRunning = true; }

  void StartCountdown();
  void StartScaleAnimation();

  // Once the match is decided (the time is up, the board has been found to play itself out, the
  // summary is shown) nothing runs the countdown again, nor while the end-game panel asks whether
  // to end: the finish's own card sounds, or the click of the panel's own button, would otherwise
  // eat the time bonus of a game already won or offered.
  void Run(bool running) override;
  float TimeRemaining() const override { return timeRemaining; }
  // What the end of the match adds to `earned`: the whole seconds left, for 100 points or more.
  int TimeBonusFor(int earned) const {
    return earned >= 100 ? static_cast<int>(std::trunc(timeRemaining)) : 0;
  }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  bool MatchDecided() const;
  void ShowTime();
  void TimeIsUp();
  void Warn(bool& shown, platform::Image* picture, const platform::AudioClipRef& sound);
  // Grows the picture, holds it for `hold` real seconds, then fades and shrinks it away and
  // calls `gone`.
  void Present(platform::Image& picture, float hold, std::function<void()> gone);
  void PlayOnce(const platform::AudioClipRef& clip);

  // The whole seconds on the display; it is rewritten only when they change.
  int shownSeconds_ = -1;
  // Once up, the time stays up: a sound that runs the countdown again must not announce it twice.
  bool timeIsUp_ = false;
  // The real-time holds have no node to die with; they are killed with this component.
  std::vector<platform::Tween> holds_;
};
