#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace art {

inline constexpr int kSynthRate = 44100;

// One sine component of a tone: a multiple of its pitch, a level, and how fast it dies away
// (seconds to fall to 1/e; 0 holds it for the whole tone).
struct Partial {
  float ratio = 1;
  float gain = 1;
  float decay = 0;
};

// A pitched note: partials over a linear attack, with a release that takes it to silence by its
// end. `glide` is the pitch ratio reached at the end, swept exponentially (1 = steady).
struct Tone {
  double start = 0;
  double length = 0;
  double pitch = 440;
  float gain = 1;
  double attack = 0.005;
  double release = 0.02;
  float glide = 1;
  std::span<const Partial> partials;
};

// Deterministic white noise (xorshift), so every run synthesises the same sounds.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 1 : seed) {}
  float Next();  // uniform in [-1, 1)
  float Uniform(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

 private:
  std::uint32_t state_;
};

// Two-pole state-variable filter; the band-pass output shapes swishes and flicks from noise.
class BandPass {
 public:
  float Process(float in, float cutoffHz, float q);

 private:
  float low_ = 0;
  float band_ = 0;
};

// A mono buffer being synthesised. In a looping buffer, sound running past the end continues at
// the start, so the loop joins seamlessly.
class SynthBuffer {
 public:
  explicit SynthBuffer(double seconds, bool loops = false);

  size_t Size() const { return samples_.size(); }
  void Add(size_t index, float value);
  void AddTone(const Tone& tone);
  // Adds another buffer of the same length, sample by sample.
  void Mix(const SynthBuffer& other);
  // Scales so the loudest sample is `peak`.
  void Normalize(float peak);
  // Ramps the first and last `seconds` from and to silence, against clicks.
  void FadeEdges(double seconds);
  std::vector<float> Take() { return std::move(samples_); }

 private:
  std::vector<float> samples_;
  bool loops_;
};

double NoteHz(int midiNote);

}  // namespace art
