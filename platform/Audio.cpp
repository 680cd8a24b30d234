/*
 * Holds an audio backend that keeps a record of what was played, and the player component that
 * drives whichever backend the engine has. The backend keeps two lists: history_ remembers past
 * plays, while voices_ holds those still sounding until Advance runs them out or Stop removes
 * them. The player tracks one voice of its own in voice_, where 0 means none.
 */
#include "platform/Audio.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

VoiceId RecordingAudioBackend::Play(const AudioClipRef& clip, float volume, float pitch,
                                    bool loop) {
  const VoiceId id = next_++;
  // The oldest entry makes room, so the history never outgrows kKept and CountOf misses plays
  // already dropped.
  if (history_.size() == kKept)
    history_.pop_front();
  history_.push_back({id, clip->name, volume, pitch, loop});
  // A 3 second clip at pitch 1.5 lasts 2 seconds; the floor of 0.01 keeps a zero or negative pitch
  // from breaking the division.
  voices_.push_back({id, clip->Length() / std::max(pitch, 0.01f), loop, pitch});
  return id;
}

RecordingAudioBackend::Voice* RecordingAudioBackend::Find(VoiceId id) {
  auto it =
      std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  // The pointer leads into the vector, so it is good only until a voice is added or removed.
  return it != voices_.end() ? &*it : nullptr;
}

void RecordingAudioBackend::SetVolume(VoiceId, float) {}

void RecordingAudioBackend::SetPitch(VoiceId voice, float pitch) {
  if (Voice* v = Find(voice))
    v->pitch = pitch;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool RecordingAudioBackend::IsPlaying(VoiceId voice) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [voice](const Voice& v) { return v.id == voice; });
}

void RecordingAudioBackend::Advance(double seconds) {
  for (Voice& v : voices_) {
    // A looping voice never runs down; only Stop ends it.
    if (!v.loop)
      v.remaining -= seconds;
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= 0; });
}

int RecordingAudioBackend::CountOf(std::string_view clipName) const {
  return static_cast<int>(std::count_if(history_.begin(), history_.end(),
                                        [&](const Played& p) { return p.clip == clipName; }));
}

AudioBackend& AudioPlayer::Backend() const {
  return GetEngine().Audio();
}

void AudioPlayer::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_ != 0)
    Backend().SetVolume(voice_, volume_);
}

void AudioPlayer::SetPitch(float pitch) {
  pitch_ = pitch;
  if (voice_ != 0)
    Backend().SetPitch(voice_, pitch_);
}

void AudioPlayer::Play() {
  if (!clip) {
    Log::Warning("Audio player on \"" + GetNode().name + "\" has no clip to play");
    return;
  }
  // voice_ remembers a single id, so the old voice must be stopped before its id is overwritten.
  Stop();
  voice_ = Backend().Play(clip, volume_, pitch_, loop);
}

void AudioPlayer::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("Audio player on \"" + GetNode().name + "\" asked to play a missing clip");
    return;
  }
  // The id is not kept, so Stop, IsPlaying and later volume or pitch changes do not reach a
  // one-shot.
  Backend().Play(oneShot, volume_ * volumeScale, pitch_, false);
}

void AudioPlayer::Stop() {
  if (voice_ != 0)
    Backend().Stop(voice_);
  voice_ = 0;
}

bool AudioPlayer::IsPlaying() const {
  return voice_ != 0 && Backend().IsPlaying(voice_);
}

}  // namespace platform
