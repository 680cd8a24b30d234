#pragma once

#include "platform/Audio.h"
#include "platform/Component.h"

// M silences the music and M again brings it back at the volume it had. A moment's quiet, not a
// setting: nothing is stored, and the next scene plays at the stored volume.
class MusicToggle : public platform::Component {
 public:
  platform::AudioPlayer* music = nullptr;

  void Toggle();
  bool Muted() const { return muted_; }

 protected:
  void OnUpdate() override;

 private:
  bool muted_ = false;
  float volume_ = 1;
};
