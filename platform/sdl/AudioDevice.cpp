/*
 * Opens the sound device on a separate thread and feeds it from a mixer that exists from the
 * start, so voices can be played before the device is ready. Voices move on by one of two clocks:
 * Fill, called by SDL, once playing_ is set, and Advance on the frame thread until then. The
 * opening thread hands over its results by setting opened_ last.
 */
#include "platform/sdl/AudioDevice.h"

#include <string_view>

#include "platform/Log.h"

namespace platform {
namespace {

constexpr int kRate = 44100;
// At 44100 frames a second, 1024 frames last about 23 ms.
constexpr int kFramesPerBuffer = 1024;
constexpr int kChannels = 2;

std::string LastError() {
  const char* error = SDL_GetError();
  return error != nullptr && *error != '\0' ? error : "unknown error";
}

}  // namespace

SdlAudioBackend::SdlAudioBackend() : mixer_(std::make_unique<Mixer>(kRate)) {
  const auto open = [](void* self) {
    static_cast<SdlAudioBackend*>(self)->Open();
    return 0;
  };
  opener_ = SDL_CreateThread(open, "AudioOpener", this);
  // Without a thread the device is opened here, and the constructor waits for it.
  if (opener_ == nullptr)
    Open();
}

SdlAudioBackend::~SdlAudioBackend() {
  // Must come first: until the thread ends, Open may still be writing outcome_, device_ and
  // subsystem_. SDL returns at once for a null thread.
  SDL_WaitThread(opener_, nullptr);
  if (!reported_)
    Log::Info(outcome_);
  Shutdown();
}

void SdlAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    outcome_ = "Audio: no sound device (" + LastError() + "); playing silently";
    opened_ = true;
    return;
  }
  subsystem_ = true;
  SDL_AudioSpec desired{};
  desired.freq = kRate;
  desired.format = AUDIO_F32SYS;
  desired.channels = kChannels;
  desired.samples = kFramesPerBuffer;
  desired.callback = &SdlAudioBackend::Fill;
  desired.userdata = this;
  SDL_AudioSpec obtained{};
  // Only the buffer size may differ from what was asked; SDL converts the rest, so Fill can count
  // on stereo floats at kRate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &desired, &obtained, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) {
    // The message is built before Shutdown, whose SDL calls could replace the error text.
    outcome_ = "Audio: no sound device (" + LastError() + "); playing silently";
    Shutdown();
  } else if (std::string_view(SDL_GetCurrentAudioDriver()) == "dummy") {
    // The dummy device stays open and is started below like a real one, so its callback moves the
    // voices on.
    outcome_ = "Audio: no sound device (dummy driver); playing silently";
  } else {
    outcome_ = "Audio: " + std::string(SDL_GetCurrentAudioDriver()) + " at " +
               std::to_string(obtained.freq) + " Hz";
  }
  if (device_ != 0) {
    // The frame clock stops moving voices on as the device starts to: a voice may gain a
    // frame's worth at the handover, which no one hears.
    playing_ = true;
    SDL_PauseAudioDevice(device_, 0);
  }
  opened_ = true;
}

// The device is closed before its subsystem, and closing it ends the callbacks into mixer_. The
// fields are reset, so the destructor can call this again after a failed Open.
void SdlAudioBackend::Shutdown() {
  if (device_ != 0)
    SDL_CloseAudioDevice(device_);
  device_ = 0;
  playing_ = false;
  if (subsystem_)
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

void SdlAudioBackend::Fill(void* self, Uint8* stream, int bytes) {
  // A frame is 2 channels of 4 bytes, so 8192 bytes make 1024 frames.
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
  // The log is the frame thread's: the opening thread's outcome is told from here.
  if (!reported_ && opened_) {
    reported_ = true;
    Log::Info(outcome_);
  }
  // Once the device plays, Fill moves the voices on; skipping here too would run them at double
  // speed.
  if (!playing_)
    mixer_->Skip(seconds);
}

}  // namespace platform
