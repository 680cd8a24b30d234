/*
 * Polls the M key and swaps the music between silence and its remembered volume.
 */
#include "shell/MusicToggle.h"

#include "platform/Engine.h"
#include "platform/Log.h"

void MusicToggle::OnUpdate() {
  if (GetEngine().keyboard.WentDown("m"))
    Toggle();
}

void MusicToggle::Toggle() {
  if (music == nullptr)
    return;
  if (!muted_) {
    // Read afresh at each muting, before it is overwritten with 0.
    volume_ = music->Volume();
    music->SetVolume(0);
  } else {
    music->SetVolume(volume_);
  }
  muted_ = !muted_;
  platform::Log::Info(muted_ ? "Music off" : "Music on");
}
