#pragma once

#include "animation/Countdown.h"
#include "platform/Audio.h"

// The card and button sounds. Card sounds that come too close together are dropped; click and
// refusal sounds always play. After the deal, any of these sounds starts the match countdown.
class SoundManager : public platform::Component, public platform::OnePerScene<SoundManager> {
 public:
  platform::AudioPlayer* audioSource = nullptr;
  platform::AudioClipRef reverseCardSound;
  platform::AudioClipRef dropCardSound;
  platform::AudioClipRef pickCardSound;
  platform::AudioClipRef btnClickSound;
  platform::AudioClipRef negativesound;
  platform::AudioPlayer* positivesound = nullptr;
  bool locked = false;
  bool carddealt = false;
  Countdown* countdown = nullptr;  // the match's, which the scene hands over

  void PlayPickCardSound();
  void PlayReverseCardSound();
  void PlayDropCardSound();
  void PlayBtnClickSound();
  void playnegative();
  void playpositive();

  const platform::MessageTable* Messages() const override;

 protected:
  void OnCreate() override;

 private:
  void PlaySound(const platform::AudioClipRef& clip, bool isPrioritySound);
  void Unlock() { locked = false; }
  void StartCountdownIfDealt();
};
