#include "platform/sdl/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace platform {
namespace {

// A pitch of zero or below would stall or run the read position backwards off the clip.
constexpr float kMinPitch = 0.01f;

float Gain(float volume) {
  return std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f;
}

float Rate(float pitch) {
  return std::isfinite(pitch) ? std::max(pitch, kMinPitch) : 1.0f;
}

// A bad clip sample must not reach the speaker as NaN.
float Limit(float sample) {
  return std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
}

}  // namespace

Mixer::Mixer(int deviceRate) : deviceRate_(deviceRate) {
  // Room for every voice a busy moment starts, so Play rarely grows the list under the lock.
  voices_.reserve(32);
}

VoiceId Mixer::Play(const AudioClipRef& clip, float volume, float pitch, bool loop) {
  if (!clip) {
    Log::Warning("Audio: asked to play a missing clip");
    return 0;
  }
  const bool made = clip->IsMade();
  if (made && (clip->samples.empty() || clip->sampleRate <= 0)) {
    Log::Warning("Audio: clip \"" + clip->name + "\" has no samples to play");
    return 0;
  }
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [](const Voice& v) { return v.ended; });
  const VoiceId id = next_++;
  voices_.push_back({id, clip, Gain(volume), Rate(pitch), loop, made});
  return id;
}

Mixer::Voice* Mixer::Find(VoiceId id) {
  auto it =
      std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it != voices_.end() ? &*it : nullptr;
}

void Mixer::SetVolume(VoiceId voice, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice))
    v->volume = Gain(volume);
}

void Mixer::SetPitch(VoiceId voice, float pitch) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice))
    v->pitch = Rate(pitch);
}

void Mixer::Stop(VoiceId voice) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool Mixer::IsPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(),
                     [voice](const Voice& v) { return v.id == voice && !v.ended; });
}

bool Mixer::Sounds(Voice& voice) {
  if (!voice.made && voice.clip->IsMade()) {
    voice.made = true;
    // A clip made empty plays nothing, as one that was empty when played would not have started.
    voice.ended = voice.clip->samples.empty() || voice.clip->sampleRate <= 0;
  }
  return voice.made && !voice.ended;
}

void Mixer::Move(Voice& voice, double samples) {
  voice.position += samples;
  const auto size = static_cast<double>(voice.clip->samples.size());
  if (voice.position < size)
    return;
  if (voice.loop) {
    voice.position = std::fmod(voice.position, size);
  } else {
    voice.ended = true;
  }
}

void Mixer::Mix(float* out, int frames) {
  frames = std::max(frames, 0);
  std::fill(out, out + 2 * frames, 0.0f);
  {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
      if (!Sounds(v))
        continue;
      const std::vector<float>& samples = v.clip->samples;
      const double step = static_cast<double>(v.pitch) * v.clip->sampleRate / deviceRate_;
      // Voices sum in the left channel; the limit pass copies it to the right.
      for (int i = 0; i < frames && !v.ended; ++i) {
        const auto at = static_cast<std::size_t>(v.position);
        const float here = samples[at];
        // A loop blends its last sample into its first, so the wrap has no seam; a one-shot
        // fades its last step into the silence after it.
        const float next = at + 1 < samples.size() ? samples[at + 1] : v.loop ? samples[0] : 0.0f;
        const auto blend = static_cast<float>(v.position - static_cast<double>(at));
        out[2 * i] += v.volume * (here + (next - here) * blend);
        Move(v, step);
      }
    }
  }
  for (int i = 0; i < frames; ++i) {
    out[2 * i] = Limit(out[2 * i]);
    out[2 * i + 1] = out[2 * i];
  }
}

void Mixer::Skip(double seconds) {
  std::lock_guard lock(mutex_);
  if (std::isfinite(seconds) && seconds > 0) {
    for (Voice& v : voices_) {
      if (Sounds(v))
        Move(v, seconds * v.pitch * v.clip->sampleRate);
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return v.ended; });
}

}  // namespace platform
