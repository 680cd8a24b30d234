/*
 * Builds the game's short sound effects from sine partials and filtered noise. Each maker function
 * lays tones and swishes into its own SynthBuffer, sized in seconds; these buffers do not loop, so
 * whatever runs past the end is dropped. SynthesizeGameSounds runs the makers on several threads,
 * then fades, levels and wraps each result as a named clip. Every maker seeds its own noise, so
 * the result does not depend on which thread runs it or when.
 */
#include "art/SoundSynth.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>

#include "art/SynthBuffer.h"

using platform::AudioClip;
using platform::AudioClipRef;

namespace art {
namespace {

// Ramp at the ends of every effect: long enough to hide the step from silence, short enough to
// leave the attack crisp.
constexpr double kEdgeFade = 0.002;

// The overtone sits slightly off the octave: for a 1600 Hz click it lies at 3232 Hz, 32 Hz above
// it, which makes the sound less like a pure note.
constexpr std::array<Partial, 2> kClickPartials = {{{1, 1, 0.012f}, {2.02f, 0.35f, 0.006f}}};
constexpr std::array<Partial, 4> kChimePartials = {
    {{1, 1, 0.35f}, {2, 0.4f, 0.18f}, {3, 0.18f, 0.1f}, {4.16f, 0.08f, 0.06f}}};
constexpr std::array<Partial, 3> kBellPartials = {
    {{1, 1, 0.3f}, {2, 0.35f, 0.15f}, {3.01f, 0.12f, 0.08f}}};
constexpr std::array<Partial, 3> kBeepPartials = {{{1, 1, 0}, {2, 0.25f, 0}, {3, 0.08f, 0}}};
constexpr std::array<Partial, 4> kBrassPartials = {
    {{1, 1, 0}, {2, 0.5f, 0}, {3, 0.3f, 0}, {4, 0.15f, 0}}};
// The levels of kBrassPartials, but dying away, the higher partials sooner, so a long note mellows
// as it rings.
constexpr std::array<Partial, 4> kHornPartials = {
    {{1, 1, 0.6f}, {2, 0.5f, 0.4f}, {3, 0.3f, 0.3f}, {4, 0.15f, 0.2f}}};
constexpr std::array<Partial, 3> kPluckPartials = {
    {{1, 1, 0.18f}, {2, 0.3f, 0.08f}, {3, 0.1f, 0.05f}}};
// Odd multiples at about one over their number, the first terms of a square wave.
constexpr std::array<Partial, 4> kSquarePartials = {
    {{1, 1, 0}, {3, 0.33f, 0}, {5, 0.2f, 0}, {7, 0.14f, 0}}};
constexpr std::array<Partial, 4> kCoinPartials = {
    {{1, 1, 0.15f}, {3, 0.33f, 0.1f}, {5, 0.2f, 0.07f}, {7, 0.14f, 0.05f}}};
// Every multiple up to 7 at about one over its number, the first terms of a sawtooth wave.
constexpr std::array<Partial, 7> kBuzzPartials = {{{1, 1, 0},
                                                   {2, 0.5f, 0},
                                                   {3, 0.33f, 0},
                                                   {4, 0.25f, 0},
                                                   {5, 0.2f, 0},
                                                   {6, 0.17f, 0},
                                                   {7, 0.14f, 0}}};
constexpr std::array<Partial, 1> kSine = {{{1, 1, 0}}};

// Noise through a band-pass whose centre sweeps from fromHz to toHz: the rustle of card stock.
struct Swish {
  double start = 0;
  double length = 0;
  float fromHz = 1000;
  float toHz = 1000;
  // A higher value damps the filter less and narrows the band that passes.
  float q = 1;
  double attack = 0.005;
  // Seconds to fall to 1/e, counted from the end of the attack.
  double decay = 0.03;
  float gain = 1;
};

// Needs a length above zero and positive frequencies. The noise generator is the caller's, so a
// second swish drawn from it continues the sequence rather than repeating the same grains, while
// the filter starts from rest on each call.
void AddSwish(SynthBuffer& buffer, Noise& noise, const Swish& s) {
  BandPass filter;
  const auto first = static_cast<size_t>(std::lround(s.start * kSynthRate));
  const auto count = static_cast<size_t>(std::lround(s.length * kSynthRate));
  const double release = std::min(0.01, s.length / 4);
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSynthRate;
    const auto progress = static_cast<float>(t / s.length);
    // The sweep moves by equal ratios in equal times, as pitch is heard: going from 1200 to 3800
    // Hz it passes about 2135 Hz halfway, not 2500.
    const float cutoff = s.fromHz * std::pow(s.toHz / s.fromHz, progress);
    double env = t < s.attack ? t / s.attack : std::exp(-(t - s.attack) / s.decay);
    // The exponential alone never gets to zero, so the last 10 ms, or the last quarter of a swish
    // shorter than 40 ms, is also ramped down.
    if (s.length - t < release) {
      env *= (s.length - t) / release;
    }
    buffer.Add(first + i,
               filter.Process(noise.Next(), cutoff, s.q) * s.gain * static_cast<float>(env));
  }
}

// A rising swish with a quiet, 20 ms click at its front to mark the moment of the pick.
SynthBuffer Pick() {
  SynthBuffer b(0.13);
  Noise noise(11);
  AddSwish(b, noise, {0, 0.12, 1200, 3800, 1.2f, 0.012, 0.035, 1});
  b.AddTone({.start = 0,
             .length = 0.02,
             .pitch = 2400,
             .gain = 0.25f,
             .attack = 0.001,
             .release = 0.01,
             .partials = kClickPartials});
  return b;
}

// The thump slides from 190 Hz to 190 * 0.55 = 104.5 Hz over its length, while a short falling
// swish supplies the slap of the contact.
SynthBuffer Drop() {
  SynthBuffer b(0.16);
  constexpr std::array<Partial, 2> kThump = {{{1, 1, 0.05f}, {2, 0.3f, 0.02f}}};
  b.AddTone({.start = 0,
             .length = 0.15,
             .pitch = 190,
             .gain = 1,
             .attack = 0.002,
             .release = 0.03,
             .glide = 0.55f,
             .partials = kThump});
  Noise noise(23);
  AddSwish(b, noise, {0, 0.06, 2500, 900, 0.7f, 0.001, 0.012, 0.6f});
  return b;
}

SynthBuffer Flip() {
  SynthBuffer b(0.1);
  Noise noise(37);
  AddSwish(b, noise, {0, 0.08, 5000, 2200, 1.5f, 0.003, 0.02, 1});
  // Starts 30 ms into the first swish and overlaps it, quieter and lower, as a second flick of the
  // same card.
  AddSwish(b, noise, {0.03, 0.06, 3500, 1800, 1.5f, 0.002, 0.015, 0.6f});
  return b;
}

SynthBuffer Click() {
  SynthBuffer b(0.06);
  b.AddTone({.start = 0,
             .length = 0.055,
             .pitch = 1600,
             .attack = 0.0008,
             .release = 0.01,
             .partials = kClickPartials});
  return b;
}

// Two buzzes 30 ms apart, the second lower, so the pair reads as a falling "no".
SynthBuffer Negative() {
  SynthBuffer b(0.3);
  b.AddTone({.start = 0,
             .length = 0.11,
             .pitch = 155,
             .attack = 0.006,
             .release = 0.03,
             .partials = kBuzzPartials});
  b.AddTone({.start = 0.14,
             .length = 0.13,
             .pitch = 140,
             .attack = 0.006,
             .release = 0.04,
             .partials = kBuzzPartials});
  return b;
}

SynthBuffer Positive() {
  SynthBuffer b(0.6);
  b.AddTone({.start = 0,
             .length = 0.6,
             .pitch = NoteHz(84),
             .attack = 0.003,
             .release = 0.1,
             .partials = kChimePartials});
  return b;
}

SynthBuffer Tick() {
  SynthBuffer b(0.05);
  constexpr std::array<Partial, 2> kWood = {{{1, 1, 0.008f}, {1.5f, 0.4f, 0.005f}}};
  b.AddTone({.start = 0,
             .length = 0.05,
             .pitch = 1900,
             .attack = 0.0005,
             .release = 0.01,
             .partials = kWood});
  return b;
}

// The second bell, a major third lower, enters at 0.32 s while the first still rings until 0.5 s.
// The buffer ends exactly with it, at 0.32 + 0.6 = 0.92 s, so a later start or longer note needs a
// longer buffer.
SynthBuffer Minute() {
  SynthBuffer b(0.92);
  b.AddTone({.start = 0,
             .length = 0.5,
             .pitch = NoteHz(88),
             .attack = 0.003,
             .release = 0.1,
             .partials = kBellPartials});
  b.AddTone({.start = 0.32,
             .length = 0.6,
             .pitch = NoteHz(84),
             .attack = 0.003,
             .release = 0.15,
             .partials = kBellPartials});
  return b;
}

SynthBuffer Thirty() {
  SynthBuffer b(0.56);
  for (int i = 0; i < 3; ++i) {
    b.AddTone({.start = 0.2 * i,
               .length = 0.14,
               .pitch = NoteHz(81),
               .attack = 0.005,
               .release = 0.04,
               .partials = kBeepPartials});
  }
  return b;
}

// Three falling notes start 0.18 s apart and last 0.2 s, so neighbours overlap by 20 ms and no gap
// opens between them. The closing octave enters at 0.54 s, again 20 ms before the last of them
// ends.
SynthBuffer TimeUp() {
  SynthBuffer b(1.4);
  const int falling[] = {79, 76, 72};
  for (int i = 0; i < 3; ++i) {
    b.AddTone({.start = 0.18 * i,
               .length = 0.2,
               .pitch = NoteHz(falling[i]),
               .gain = 0.8f,
               .attack = 0.01,
               .release = 0.05,
               .partials = kBrassPartials});
  }
  for (int note : {60, 72}) {
    b.AddTone({.start = 0.54,
               .length = 0.85,
               .pitch = NoteHz(note),
               .gain = 0.7f,
               .attack = 0.01,
               .release = 0.4,
               .partials = kHornPartials});
  }
  return b;
}

SynthBuffer SummaryRise() {
  SynthBuffer b(1.3);
  const int notes[] = {72, 76, 79, 84, 88, 91, 96};
  for (int i = 0; i < 7; ++i) {
    b.AddTone({.start = 0.09 * i,
               .length = 0.5,
               .pitch = NoteHz(notes[i]),
               .gain = 0.8f,
               .attack = 0.003,
               .release = 0.15,
               .partials = kPluckPartials});
  }
  // A sine beneath the notes climbs two octaves, from 262 to 1048 Hz, in 1.1 s, outlasting the
  // last note, which ends at 1.04 s.
  b.AddTone({.start = 0,
             .length = 1.1,
             .pitch = 262,
             .gain = 0.25f,
             .attack = 0.3,
             .release = 0.4,
             .glide = 4,
             .partials = kSine});
  return b;
}

SynthBuffer SummaryCoin() {
  SynthBuffer b(0.55);
  b.AddTone({.start = 0,
             .length = 0.09,
             .pitch = NoteHz(83),
             .gain = 0.8f,
             .attack = 0.002,
             .release = 0.01,
             .partials = kSquarePartials});
  // Enters during the 10 ms release of the first note, so the jump up to the higher pitch has no
  // silence in it.
  b.AddTone({.start = 0.08,
             .length = 0.47,
             .pitch = NoteHz(88),
             .gain = 0.8f,
             .attack = 0.002,
             .release = 0.12,
             .partials = kCoinPartials});
  return b;
}

// Fourteen pops scattered by a seeded generator. The draws are made in a fixed order, length,
// start, pitch and gain, so adding, removing or reordering one changes all the pops after it. The
// latest pop ends by 1.15 + 0.08 = 1.23 s, inside the buffer.
SynthBuffer SummaryBubbles() {
  SynthBuffer b(1.3);
  Noise random(41);
  for (int i = 0; i < 14; ++i) {
    const double length = random.Uniform(0.04f, 0.08f);
    // Decays in half the pop's length, so short and long pops have the same shape. The tone holds
    // only a view of this array, which must outlive the AddTone call.
    const std::array<Partial, 1> pop = {{{1, 1, static_cast<float>(length / 2)}}};
    b.AddTone({.start = random.Uniform(0, 1.15f),
               .length = length,
               .pitch = random.Uniform(350, 900),
               .gain = random.Uniform(0.5f, 1),
               .attack = 0.002,
               .release = 0.01,
               .glide = 2.2f,
               .partials = pop});
  }
  return b;
}

// Three layers: a soft sustained chord, four bells climbing 60 ms apart over it, and sixteen faint
// high pings strewn between 0.1 and 1.2 s.
SynthBuffer SummaryGift() {
  SynthBuffer b(1.6);
  for (int note : {72, 76, 79}) {
    b.AddTone({.start = 0,
               .length = 1.5,
               .pitch = NoteHz(note),
               .gain = 0.3f,
               .attack = 0.08,
               .release = 0.6,
               .partials = kSine});
  }
  const int notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) {
    b.AddTone({.start = 0.06 * i,
               .length = 1.0,
               .pitch = NoteHz(notes[i]),
               .gain = 0.7f,
               .attack = 0.003,
               .release = 0.3,
               .partials = kBellPartials});
  }
  Noise random(53);
  constexpr std::array<Partial, 1> kPing = {{{1, 1, 0.02f}}};
  for (int i = 0; i < 16; ++i) {
    b.AddTone({.start = random.Uniform(0.1f, 1.2f),
               .length = 0.08,
               .pitch = random.Uniform(2800, 5200),
               .gain = 0.25f,
               .attack = 0.001,
               .release = 0.02,
               .partials = kPing});
  }
  return b;
}

}  // namespace

// Takes the samples over by move; they must have been made at kSynthRate, or the clip would play
// at the wrong pitch and speed.
AudioClipRef SynthClip(std::string name, std::vector<float> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = kSynthRate;
  clip->samples = std::move(samples);
  return clip;
}

std::vector<AudioClipRef> SynthesizeGameSounds() {
  struct Effect {
    const char* name;
    SynthBuffer (*make)();
    // Loudest sample of the finished clip. Gains inside a maker therefore only balance its layers
    // against each other; the effect's overall level is set here.
    float peak;
  };
  static constexpr Effect kEffects[] = {
      {"pick", Pick, 0.55f},
      {"drop", Drop, 0.65f},
      {"flip", Flip, 0.5f},
      {"click", Click, 0.5f},
      {"negative", Negative, 0.55f},
      {"positive", Positive, 0.6f},
      {"tick", Tick, 0.5f},
      {"minute", Minute, 0.6f},
      {"thirty", Thirty, 0.6f},
      {"timeup", TimeUp, 0.65f},
      {"summary_rise", SummaryRise, 0.6f},
      {"summary_coin", SummaryCoin, 0.55f},
      {"summary_bubbles", SummaryBubbles, 0.55f},
      {"summary_gift", SummaryGift, 0.6f},
  };
  // Each effect is its own work, and together they take a good part of start-up on one core.
  std::vector<AudioClipRef> clips(std::size(kEffects));
  // Each worker claims the next effect by incrementing this counter, so no effect is made twice
  // and a worker that drew short ones simply takes more. Workers write to different elements of a
  // vector that is already full size, so the clips need no lock and stay in table order.
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < clips.size(); i = next++) {
      SynthBuffer buffer = kEffects[i].make();
      buffer.FadeEdges(kEdgeFade);
      // Comes after the fade, since the fade could lower the loudest sample and leave the clip
      // under its peak.
      buffer.Normalize(kEffects[i].peak);
      clips[i] = SynthClip(std::string("Sounds/") + kEffects[i].name, buffer.Take());
    }
  };
  // The hardware count may be reported as 0, which becomes 1. The calling thread works too, so 8
  // cores mean 7 helpers and 1 core means none.
  const std::size_t cores = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> helpers;
  for (std::size_t i = 1; i < cores; ++i) {
    helpers.emplace_back(work);
  }
  work();
  // The helpers use this function's locals by reference, so all must finish before it returns.
  for (std::thread& helper : helpers) {
    helper.join();
  }
  return clips;
}

}  // namespace art
