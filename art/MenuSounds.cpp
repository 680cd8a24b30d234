/*
 * Synthesises the title screen's clips by adding tones and filtered noise into buffers. Intro and
 * Button each build a raw buffer, which Finished fades, levels and unwraps into samples, while the
 * music is composed on a second thread. The intro is timed around kLanding: the rush ends there,
 * the thump and chord start there, and the bells and pings follow.
 */
#include "art/MenuSounds.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "art/MusicLoop.h"
#include "art/SoundSynth.h"
#include "art/SynthBuffer.h"

using platform::AudioClip;
using platform::AudioClipRef;

namespace art {
namespace {

constexpr std::array<Partial, 4> kBrass = {
    {{1, 1, 0.9f}, {2, 0.55f, 0.6f}, {3, 0.3f, 0.4f}, {4, 0.16f, 0.25f}}};
constexpr std::array<Partial, 3> kBell = {{{1, 1, 0.5f}, {2, 0.3f, 0.25f}, {3.01f, 0.1f, 0.12f}}};
constexpr std::array<Partial, 2> kThump = {{{1, 1, 0.12f}, {2, 0.25f, 0.05f}}};
constexpr std::array<Partial, 1> kPing = {{{1, 1, 0.05f}}};
constexpr std::array<Partial, 2> kWood = {{{1, 1, 0.018f}, {2.4f, 0.35f, 0.008f}}};

// The moment the title lands, after its fall from four times its size.
constexpr double kLanding = 0.4;

// Noise through a band-pass sweeping up and swelling, cut off where the title lands.
void AddRush(SynthBuffer& buffer) {
  Noise noise(61);
  BandPass filter;
  const auto count = static_cast<std::size_t>(kLanding * kSynthRate);
  for (std::size_t i = 0; i < count; ++i) {
    const auto t = static_cast<float>(i) / static_cast<float>(count);
    // Rises by equal ratios rather than equal steps: 400 at the start, about 1700 halfway, nearing
    // 7200 at the landing.
    const float cutoff = 400 * std::pow(18.0f, t);
    buffer.Add(i, filter.Process(noise.Next(), cutoff, 2.5f) * 0.5f * t * t);
  }
}

SynthBuffer Intro() {
  SynthBuffer b(2.2);
  AddRush(b);
  b.AddTone({.start = kLanding,
             .length = 0.5,
             .pitch = NoteHz(36),
             .gain = 1.2f,
             .attack = 0.002,
             .release = 0.2,
             .glide = 0.7f,
             .partials = kThump});
  // C major, open and high, struck as the title lands.
  for (const int note : {60, 67, 72, 76, 79}) {
    b.AddTone({.start = kLanding,
               .length = 1.7,
               .pitch = NoteHz(note),
               .gain = 0.32f,
               .attack = 0.006,
               .release = 0.8,
               .partials = kBrass});
  }
  // The chord's C, E and G carried on upwards, starting at 0.45, 0.52, 0.59 and 0.66 seconds.
  const int sparkle[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) {
    b.AddTone({.start = kLanding + 0.05 + 0.07 * i,
               .length = 1.1,
               .pitch = NoteHz(sparkle[i]),
               .gain = 0.35f,
               .attack = 0.003,
               .release = 0.4,
               .partials = kBell});
  }
  // A fixed seed keeps the scatter the same every run. Each ping draws its start, then its pitch,
  // so an added or reordered draw changes the pings after it.
  Noise random(67);
  for (int i = 0; i < 18; ++i) {
    b.AddTone({.start = random.Uniform(0.55f, 1.7f),
               .length = 0.12,
               .pitch = random.Uniform(3000, 6000),
               .gain = 0.16f,
               .attack = 0.001,
               .release = 0.04,
               .partials = kPing});
  }
  return b;
}

SynthBuffer Button() {
  SynthBuffer b(0.12);
  b.AddTone({.start = 0,
             .length = 0.09,
             .pitch = 880,
             .attack = 0.0008,
             .release = 0.03,
             .glide = 1.5f,
             .partials = kWood});
  // A fifth above the first knock (1320 to 880 is 3 to 2), ending at 0.108 seconds, inside the
  // buffer.
  b.AddTone({.start = 0.018,
             .length = 0.09,
             .pitch = 1320,
             .gain = 0.5f,
             .attack = 0.0008,
             .release = 0.03,
             .partials = kWood});
  return b;
}

std::vector<float> Finished(SynthBuffer buffer, float peak) {
  // Fading comes before levelling, so the peak is set on the samples as they will be heard.
  buffer.FadeEdges(0.002);
  buffer.Normalize(peak);
  return buffer.Take();
}

}  // namespace

std::vector<AudioClipRef> SynthesizeMenuSounds() {
  // The loop takes longest; the effects are made beside it.
  std::vector<float> music;
  std::thread composer([&music] { music = ComposeMusicLoop(); });
  std::vector<AudioClipRef> clips;
  clips.push_back(SynthClip("Sounds/menu_intro", Finished(Intro(), 0.6f)));
  clips.push_back(SynthClip("Sounds/menu_button", Finished(Button(), 0.5f)));
  // The composer writes to music by reference, so it must finish before music is moved from.
  composer.join();
  // The loop skips Finished: faded edges would leave a dip at each repeat, and ComposeMusicLoop
  // has already set its level.
  clips.push_back(SynthClip("Sounds/menu_music", std::move(music)));
  return clips;
}

}  // namespace art
