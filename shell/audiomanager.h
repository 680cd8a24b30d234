#pragma once

#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"

// Applies the stored volumes to the scene's music and to every effect source, and finds out
// whether the match is played for money: only a match known not to be keeps advertisements, and
// it has an interstitial loaded as the match starts.
class audiomanager : public platform::Component, public platform::OnePerScene<audiomanager> {
 public:
  platform::AudioPlayer* bgmusic = nullptr;
  std::vector<platform::AudioPlayer*> sfxaudios;
  float musicvolume = 1;
  float sfxvolume = 1;
  bool iscashhh = true;

  void adjustmusic();
  void adjustsfx();

 protected:
  void OnStart() override;
};
