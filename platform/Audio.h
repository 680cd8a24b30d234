#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"

// Audio: players on nodes start voices on a backend, which mixes them (the device backend) or
// writes down what was asked of it (the recording backend, for tests and headless runs).
namespace platform {

using VoiceId = std::uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual VoiceId Play(const AudioClipRef& clip, float volume, float pitch, bool loop) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Called once per frame with the unscaled delta; a backend without its own clock ends voices
  // here.
  virtual void Advance(double seconds) = 0;
};

// Keeps the most recent kKept sounds played, so a long headless run stays the same size.
class RecordingAudioBackend : public AudioBackend {
 public:
  static constexpr std::size_t kKept = 5000;

  struct Played {
    VoiceId voice;
    std::string clip;
    float volume;
    float pitch;
    bool loop;
  };

  VoiceId Play(const AudioClipRef& clip, float volume, float pitch, bool loop) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void Advance(double seconds) override;

  const std::deque<Played>& History() const { return history_; }
  int CountOf(std::string_view clipName) const;
  void Clear() { history_.clear(); }

 private:
  struct Voice {
    VoiceId id;
    double remaining;  // seconds of playback left; loops never run out
    bool loop;
    float pitch;
  };
  Voice* Find(VoiceId id);
  std::deque<Played> history_;
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
};

class AudioPlayer : public Component {
 public:
  AudioClipRef clip;
  bool loop = false;

  float Volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to [0, 1]
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);

  void Play();  // restarts `clip` from its start
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);  // overlaps, not stoppable
  void Stop();
  bool IsPlaying() const;

 protected:
  void OnDisable() override { Stop(); }

 private:
  AudioBackend& Backend() const;
  float volume_ = 1;
  float pitch_ = 1;
  VoiceId voice_ = 0;
};

}  // namespace platform
