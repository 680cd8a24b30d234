#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "platform/Audio.h"
#include "platform/sdl/Mixer.h"

// Plays voices on the default sound device. Without one it falls back to SDL's dummy driver, and
// without that to no device at all, where voices run on the frame clock so one-shots still end;
// either way the game plays silently and the log says so once.
namespace platform {

class SdlAudioBackend : public AudioBackend {
 public:
  SdlAudioBackend();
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
  // Starts the audio subsystem and opens its default device; on failure says why in `reason`
  // and leaves the subsystem as it found it.
  bool OpenDevice(SDL_AudioSpec& obtained, std::string& reason);
  void Shutdown();

  std::unique_ptr<Mixer> mixer_;
  bool subsystem_ = false;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace platform
