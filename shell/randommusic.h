#pragma once

#include <vector>

#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/Component.h"

// Starts one of the scene's music tracks, picked by the platform's ordinary random numbers: the
// music may differ between the players of a match, and drawing it must not move the match's own
// random values, which deal the cards.
class randommusic : public platform::Component {
 public:
  platform::AudioPlayer* audioss = nullptr;  // its own node's, taken at creation
  std::vector<platform::AudioClipRef> musiclist;

 protected:
  void OnCreate() override;
};
