#include "platform/sdl/AudioDevice.h"

#include <string_view>

#include "platform/Log.h"

namespace platform {
namespace {

constexpr int kRate = 44100;
constexpr int kFramesPerBuffer = 1024;
constexpr int kChannels = 2;

std::string LastError() {
  const char* error = SDL_GetError();
  return error != nullptr && *error != '\0' ? error : "unknown error";
}

}  // namespace

SdlAudioBackend::SdlAudioBackend() {
  SDL_AudioSpec obtained{};
  std::string reason;
  bool open = OpenDevice(obtained, reason);
  if (!open) {
    // The dummy driver's device keeps time as a real one would, so voices end as they do on a
    // speaker.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string dummyReason;
    open = OpenDevice(obtained, dummyReason);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  } else if (std::string_view(SDL_GetCurrentAudioDriver()) == "dummy") {
    reason = "dummy driver";
  }
  mixer_ = std::make_unique<Mixer>(open ? obtained.freq : kRate);
  if (!reason.empty()) {
    Log::Info("Audio: no sound device (" + reason + "); playing silently");
  } else {
    Log::Info("Audio: " + std::string(SDL_GetCurrentAudioDriver()) + " at " +
              std::to_string(obtained.freq) + " Hz");
  }
  // Unpausing takes the device's lock, so its thread sees the mixer made above.
  if (open)
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
  Shutdown();
}

bool SdlAudioBackend::OpenDevice(SDL_AudioSpec& obtained, std::string& reason) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = LastError();
    return false;
  }
  subsystem_ = true;
  SDL_AudioSpec desired{};
  desired.freq = kRate;
  desired.format = AUDIO_F32SYS;
  desired.channels = kChannels;
  desired.samples = kFramesPerBuffer;
  desired.callback = &SdlAudioBackend::Fill;
  desired.userdata = this;
  // SDL converts format and channels for us; only the rate reaches the mixer as the device has it.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &desired, &obtained,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ != 0)
    return true;
  reason = LastError();
  Shutdown();
  return false;
}

void SdlAudioBackend::Shutdown() {
  if (device_ != 0)
    SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (subsystem_)
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

void SdlAudioBackend::Fill(void* self, Uint8* stream, int bytes) {
  const int frames = bytes / static_cast<int>(kChannels * sizeof(float));
  static_cast<SdlAudioBackend*>(self)->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
}

VoiceId SdlAudioBackend::Play(const AudioClipRef& clip, float volume, float pitch, bool loop) {
  return mixer_->Play(clip, volume, pitch, loop);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  mixer_->SetVolume(voice, volume);
}

void SdlAudioBackend::SetPitch(VoiceId voice, float pitch) {
  mixer_->SetPitch(voice, pitch);
}

void SdlAudioBackend::Stop(VoiceId voice) {
  mixer_->Stop(voice);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  return mixer_->IsPlaying(voice);
}

void SdlAudioBackend::Advance(double seconds) {
  if (device_ == 0)
    mixer_->Skip(seconds);
}

}  // namespace platform
