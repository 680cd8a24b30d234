#include "art/SynthBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace art {
namespace {

constexpr int kTableSize = 4096;
using SineTable = std::array<float, kTableSize + 1>;

// A sine table with linear interpolation: the music alone needs tens of millions of samples of
// sine, and std::sin per sample made start-up noticeably slower.
const SineTable& Sines() {
  static const SineTable table = [] {
    SineTable t{};
    for (int i = 0; i <= kTableSize; ++i) {
      t[i] = static_cast<float>(std::sin(2 * std::numbers::pi * i / kTableSize));
    }
    return t;
  }();
  return table;
}

// Phase as a 32-bit fraction of a cycle: it wraps by itself, and its top bits index the table.
constexpr int kFractionBits = 32 - 12;
static_assert(kTableSize == 1 << 12);

float Sine(const SineTable& table, std::uint32_t phase) {
  const auto index = phase >> kFractionBits;
  const auto frac =
      static_cast<float>(phase & ((1u << kFractionBits) - 1)) * (1.0f / (1u << kFractionBits));
  return table[index] + (table[index + 1] - table[index]) * frac;
}

}  // namespace

double NoteHz(int midiNote) {
  return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) / static_cast<float>(1 << 23) - 1;
}

float BandPass::Process(float in, float cutoffHz, float q) {
  const float f =
      2 * std::sin(std::numbers::pi_v<float> * std::min(cutoffHz, 11000.0f) / kSynthRate);
  low_ += f * band_;
  const float high = in - low_ - band_ / q;
  band_ += f * high;
  return band_;
}

SynthBuffer::SynthBuffer(double seconds, bool loops)
    : samples_(static_cast<size_t>(std::lround(seconds * kSynthRate)), 0.0f), loops_(loops) {}

void SynthBuffer::Add(size_t index, float value) {
  if (index < samples_.size()) {
    samples_[index] += value;
  } else if (loops_ && !samples_.empty()) {
    samples_[index % samples_.size()] += value;
  }
}

void SynthBuffer::AddTone(const Tone& tone) {
  const auto first = static_cast<size_t>(std::lround(tone.start * kSynthRate));
  const auto count = static_cast<size_t>(std::lround(tone.length * kSynthRate));
  const double dt = 1.0 / kSynthRate;
  // Pitch, and each partial's level, change by a constant factor per sample; stepping them
  // multiplicatively keeps exp and pow out of the inner loops, which run one partial at a time
  // so their state stays in registers. The sines themselves come from a table.
  const double pitchStep = std::pow(static_cast<double>(tone.glide), dt / tone.length);
  const SineTable& table = Sines();
  std::vector<float> voice(count, 0.0f);
  for (const Partial& partial : tone.partials) {
    const float fadeStep =
        partial.decay > 0 ? std::exp(static_cast<float>(-dt) / partial.decay) : 1;
    float level = partial.gain * tone.gain;
    // Phase steps as a fraction of a cycle in 32-bit fixed point; a glide scales the step.
    double step = tone.pitch * partial.ratio * dt * 4294967296.0;
    std::uint32_t phase = 0;
    if (tone.glide == 1 && partial.decay <= 0) {
      // The common case of the pads, held at a steady level and pitch, with no chain of
      // multiplications from sample to sample.
      const auto fixedStep = static_cast<std::uint32_t>(step);
      for (float& v : voice) {
        v += level * Sine(table, phase);
        phase += fixedStep;
      }
      continue;
    }
    for (float& v : voice) {
      v += level * Sine(table, phase);
      level *= fadeStep;
      phase += static_cast<std::uint32_t>(step);
      step *= pitchStep;
    }
  }
  const double attackSamples = tone.attack * kSynthRate;
  const double releaseSamples = tone.release * kSynthRate;
  for (size_t i = 0; i < count; ++i) {
    double env = std::min(1.0, static_cast<double>(i) / attackSamples);
    const auto left = static_cast<double>(count - i);
    if (left < releaseSamples) {
      env *= left / releaseSamples;
    }
    Add(first + i, voice[i] * static_cast<float>(env));
  }
}

void SynthBuffer::Mix(const SynthBuffer& other) {
  const size_t n = std::min(samples_.size(), other.samples_.size());
  for (size_t i = 0; i < n; ++i) {
    samples_[i] += other.samples_[i];
  }
}

void SynthBuffer::Normalize(float peak) {
  float loudest = 0;
  for (float s : samples_) {
    loudest = std::max(loudest, std::abs(s));
  }
  if (loudest > 0) {
    const float scale = peak / loudest;
    for (float& s : samples_) {
      s *= scale;
    }
  }
}

void SynthBuffer::FadeEdges(double seconds) {
  const size_t n = std::min(samples_.size() / 2, static_cast<size_t>(seconds * kSynthRate));
  for (size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    samples_[i] *= g;
    samples_[samples_.size() - 1 - i] *= g;
  }
}

}  // namespace art
