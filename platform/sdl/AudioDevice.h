#pragma once

#include <atomic>
#include <memory>
#include <string>

#include <SDL.h>

#include "platform/Audio.h"
#include "platform/sdl/Mixer.h"

// Plays voices on the default sound device. The device is opened on a thread of its own, so the
// window never waits for it: opening takes tens of milliseconds, and giving up on a missing one
// (SDL joins its hot-plug thread) a hundred more. Until the device plays, and for good without
// one, voices run on the frame clock so one-shots still end; the log says once which it was.
namespace platform {

class SdlAudioBackend : public AudioBackend {
 public:
  SdlAudioBackend();
  // Waits for the opening thread, then closes the device.
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  VoiceId Play(const AudioClipRef& clip, float volume, float pitch, bool loop) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void Advance(double seconds) override;

 private:
  static void Fill(void* self, Uint8* stream, int bytes);
  // On the opening thread: starts the audio subsystem and opens its default device, or leaves
  // the subsystem as it found it; either way says what came of it in `outcome_`.
  void Open();
  void Shutdown();

  // Made before the device opens, at the rate SDL is asked for: SDL converts to the device's.
  std::unique_ptr<Mixer> mixer_;
  bool subsystem_ = false;
  SDL_AudioDeviceID device_ = 0;
  std::string outcome_;
  std::atomic<bool> opened_ = false;  // the thread is done; device_ and outcome_ are set
  std::atomic<bool> playing_ = false;
  bool reported_ = false;
  // An SDL thread rather than a std::thread: SDL frees what it keeps for a thread of its own.
  SDL_Thread* opener_ = nullptr;
};

}  // namespace platform
