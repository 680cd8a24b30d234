#pragma once

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"

// The treasures screen: the player's best score of today and of all time, as the end of each
// match keeps them on the device, and how far the gift meter has filled. Today's best counts only
// on the day it was made. The way back leads to the title screen.
class TreasuresScreen : public platform::Component {
 public:
  platform::Text* besttodaytext = nullptr;
  platform::Text* bestalltimetext = nullptr;
  platform::Image* giftmask = nullptr;  // filled as far as the meter is
  platform::Text* gifttext = nullptr;   // what the meter means for the player
  platform::AudioPlayer* audioo = nullptr;
  platform::AudioClipRef buttonsound;

  int bestScoreToday = 0;
  int bestScoreAllTime = 0;
  float fillamount = 0;  // as the summary keeps it: 0, 0.25 .. 1, then 2 once granted

  // Back to the title screen.
  void Back();

 protected:
  void OnStart() override;

 private:
  void Show();
};
