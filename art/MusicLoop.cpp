#include "art/MusicLoop.h"

#include <algorithm>
#include <array>
#include <thread>

#include "art/SynthBuffer.h"

namespace art {
namespace {

constexpr int kBars = 8;

struct Bar {
  std::array<int, 3> chord;  // MIDI notes of the pad voicing
  int bass;
  std::array<int, 2> melody;  // on beats 1 and 3
};

// I - vi - IV - V, then I - iii - IV - V, voiced close so the pads move by small steps.
constexpr std::array<Bar, kBars> kSong = {{
    {{60, 64, 67}, 48, {79, 76}},
    {{57, 60, 64}, 45, {72, 76}},
    {{57, 60, 65}, 41, {81, 79}},
    {{59, 62, 67}, 43, {74, 71}},
    {{60, 64, 67}, 48, {76, 79}},
    {{59, 64, 67}, 40, {83, 79}},
    {{57, 60, 65}, 41, {81, 84}},
    {{59, 62, 67}, 43, {83, 74}},
}};

// A slightly detuned double gives the pad its slow shimmer.
constexpr std::array<Partial, 3> kPad = {{{1, 1, 0}, {1.003f, 0.6f, 0}, {2, 0.12f, 0}}};
constexpr std::array<Partial, 3> kPluck = {{{1, 1, 0.45f}, {2, 0.25f, 0.2f}, {3, 0.08f, 0.1f}}};
constexpr std::array<Partial, 3> kBell = {{{1, 1, 1.2f}, {2, 0.2f, 0.5f}, {3.01f, 0.06f, 0.3f}}};
constexpr std::array<Partial, 2> kBass = {{{1, 1, 0.8f}, {2, 0.3f, 0.4f}}};

// Chord tones climbing and falling over one bar of eighths; 3 is the root an octave up.
constexpr std::array<int, 8> kArpeggio = {0, 1, 2, 3, 2, 1, 2, 1};

void AddBar(SynthBuffer& loop, int b, MusicFeel feel) {
  const double kBeat = feel.beat;
  const double kBar = 4 * kBeat;
  const Bar& bar = kSong[b];
  const double start = b * kBar;
  const auto NoteHz = [&feel](int note) { return art::NoteHz(note + feel.transpose); };
  // Each pad holds through its bar and fades out under the next, which fades in over it.
  for (int note : bar.chord) {
    loop.AddTone({.start = start,
                  .length = kBar + 1.5,
                  .pitch = NoteHz(note),
                  .gain = 0.16f,
                  .attack = 0.9,
                  .release = 1.5,
                  .partials = kPad});
  }
  for (int i = 0; i < 8; ++i) {
    const int index = kArpeggio[i];
    const int note = index == 3 ? bar.chord[0] + 24 : bar.chord[index] + 12;
    loop.AddTone({.start = start + i * kBeat / 2,
                  .length = 0.9,
                  .pitch = NoteHz(note),
                  .gain = i == 0 ? 0.13f : 0.1f,
                  .attack = 0.004,
                  .release = 0.3,
                  .partials = kPluck});
  }
  for (int beat : {0, 2}) {
    loop.AddTone({.start = start + beat * kBeat,
                  .length = 1.4,
                  .pitch = NoteHz(bar.bass),
                  .gain = 0.3f,
                  .attack = 0.02,
                  .release = 0.3,
                  .partials = kBass});
    loop.AddTone({.start = start + beat * kBeat,
                  .length = 1.6,
                  .pitch = NoteHz(bar.melody[beat / 2]),
                  .gain = 0.09f,
                  .attack = 0.005,
                  .release = 0.5,
                  .partials = kBell});
  }
}

}  // namespace

std::vector<float> ComposeMusicLoop(MusicFeel feel) {
  const double kBar = 4 * feel.beat;
  // Bars are independent, and the loop is most of the start-up synthesis time: a few threads
  // each render every n-th bar into a loop of their own, summed at the end.
  const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  std::vector<SynthBuffer> parts(static_cast<size_t>(threads), SynthBuffer(kBars * kBar, true));
  auto render = [&parts, threads, feel](int part) {
    for (int b = part; b < kBars; b += threads) {
      AddBar(parts[static_cast<size_t>(part)], b, feel);
    }
  };
  std::vector<std::thread> helpers;
  for (int part = 1; part < threads; ++part) {
    helpers.emplace_back(render, part);
  }
  render(0);
  SynthBuffer& loop = parts[0];
  for (int part = 1; part < threads; ++part) {
    helpers[static_cast<size_t>(part - 1)].join();
    loop.Mix(parts[static_cast<size_t>(part)]);
  }
  loop.Normalize(0.5f);
  return loop.Take();
}

}  // namespace art
