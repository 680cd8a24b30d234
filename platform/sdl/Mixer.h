#pragma once

#include <mutex>
#include <vector>

#include "platform/Audio.h"

// Sums playing voices into interleaved stereo float for a sound device. A clip still being made
// may be played: its voice starts sounding once the clip is made. Voice control comes from
// the frame thread and Mix from the device's thread; both take one short lock, and Mix neither
// allocates nor frees, so a clip is released on the frame thread even when it ends mid-buffer.
namespace platform {

class Mixer {
 public:
  explicit Mixer(int deviceRate);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Returns 0, which never plays, for a clip with nothing to play.
  VoiceId Play(const AudioClipRef& clip, float volume, float pitch, bool loop);
  void SetVolume(VoiceId voice, float volume);
  void SetPitch(VoiceId voice, float pitch);
  void Stop(VoiceId voice);
  bool IsPlaying(VoiceId voice) const;

  // Writes `frames` stereo frames (2 × frames floats), each in [-1, 1].
  void Mix(float* out, int frames);
  // Moves every voice on by `seconds` without output, for when no device calls Mix.
  void Skip(double seconds);

 private:
  struct Voice {
    VoiceId id;
    AudioClipRef clip;
    float volume;
    float pitch;
    bool loop;
    bool made;            // the clip's samples are there; until then the voice waits silently
    bool ended = false;   // set by Mix; the voice is dropped on the frame thread
    double position = 0;  // in clip samples
  };
  Voice* Find(VoiceId id);
  // Whether the voice has samples to give now; one whose clip is still being made waits.
  static bool Sounds(Voice& voice);
  static void Move(Voice& voice, double samples);

  const int deviceRate_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace platform
