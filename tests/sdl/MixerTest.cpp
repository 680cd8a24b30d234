/*
 * Checks the software mixer by rendering known clips into memory and measuring the samples, then
 * runs the SDL audio backend built around it. Most tests start voices with Play, pull frames
 * through Render and count or compare what comes out. Position is the hidden state throughout:
 * mixing and Skip both move a voice on, so what a later Render returns depends on the calls before
 * it. The clips are built so that a duration, a pitch or a gap can be read straight from the
 * output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <limits>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/sdl/AudioDevice.h"
#include "platform/sdl/Mixer.h"

using namespace platform;

namespace {

// The mixer's output rate. A clip of the same rate advances one sample per frame at pitch 1, which
// keeps the expected counts below simple.
constexpr int kRate = 44100;

AudioClipRef Clip(std::vector<float> samples, int rate = kRate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "test";
  clip->sampleRate = rate;
  clip->samples = std::move(samples);
  return clip;
}

// No sample is zero, so the number of sounding frames is the time the voice lasted.
AudioClipRef Constant(int length, float value = 0.5f, int rate = kRate) {
  return Clip(std::vector<float>(length, value), rate);
}

// Runs from 1/length up to 1, each sample different from the others, so a skipped or repeated one
// changes the output.
AudioClipRef Ramp(int length) {
  std::vector<float> samples(length);
  for (int i = 0; i < length; ++i)
    samples[i] = static_cast<float>(i + 1) / length;
  return Clip(samples);
}

AudioClipRef Sine(int length, double hz, float amplitude = 1) {
  std::vector<float> samples(length);
  for (int i = 0; i < length; ++i) {
    // The phase offset keeps samples off zero, so each crossing counts once.
    samples[i] =
        amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / kRate + 0.3));
  }
  return Clip(samples);
}

// Mixes in uneven chunks so voices cross buffer edges; returns the left channel after checking
// the right one matches it.
std::vector<float> Render(Mixer& mixer, int frames) {
  constexpr int kChunk = 333;
  std::vector<float> stereo(2 * frames);
  for (int at = 0; at < frames; at += kChunk) {
    // Positions count frames while the buffer holds two floats per frame, hence 2 * at. The last
    // chunk is cut to fit: for 1000 frames it is 1 frame long, after three of 333.
    mixer.Mix(stereo.data() + 2 * at, std::min(kChunk, frames - at));
  }
  std::vector<float> left(frames);
  for (int i = 0; i < frames; ++i) {
    left[i] = stereo[2 * i];
    EXPECT_EQ(stereo[2 * i + 1], left[i]) << "frame " << i;
  }
  return left;
}

// Compares with exact zero, so even a very faint frame counts as sounding.
int CountSounding(const std::vector<float>& samples) {
  return static_cast<int>(
      std::count_if(samples.begin(), samples.end(), [](float s) { return s != 0; }));
}

// Counts changes of sign between neighbours; zero counts as positive.
int ZeroCrossings(const std::vector<float>& samples) {
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if ((samples[i - 1] < 0) != (samples[i] < 0))
      ++crossings;
  }
  return crossings;
}

TEST(Mixer, VolumeScalesTheSignal) {
  const AudioClipRef sine = Sine(2000, 441);
  Mixer mixer(kRate);
  const VoiceId voice = mixer.Play(sine, 0.5f, 1, true);
  const std::vector<float> half = Render(mixer, 1000);
  for (int i = 0; i < 1000; ++i)
    ASSERT_FLOAT_EQ(half[i], 0.5f * sine->samples[i]) << "frame " << i;

  // The first 1000 frames are used up and the muted 500 still move the voice on, so full volume
  // resumes at sample 1500. A voice that paused while muted would resume at 1000.
  mixer.SetVolume(voice, 0);
  EXPECT_EQ(CountSounding(Render(mixer, 500)), 0);
  EXPECT_TRUE(mixer.IsPlaying(voice));  // a muted voice keeps its place
  mixer.SetVolume(voice, 1);
  const std::vector<float> full = Render(mixer, 500);
  EXPECT_FLOAT_EQ(full[0], sine->samples[1500]);
}

// The expected frames are 1000 x 44100 / clipRate / pitch: a 22050 Hz clip at pitch 1 lasts 2000,
// an 88200 Hz clip at pitch 0.5 lasts 1000.
struct LengthCase {
  int clipRate;
  float pitch;
  int frames;  // device frames a 1000-sample clip lasts
};

class OneShotLength : public testing::TestWithParam<LengthCase> {};

TEST_P(OneShotLength, LastsItsLengthOverPitchThenIsGone) {
  const LengthCase c = GetParam();
  Mixer mixer(kRate);
  const VoiceId voice = mixer.Play(Constant(1000, 0.5f, c.clipRate), 1, c.pitch, false);
  const std::vector<float> out = Render(mixer, 5000);
  EXPECT_EQ(CountSounding(out), c.frames);
  // The last frame due must still sound. For a 22050 Hz clip at pitch 1 that is frame 1999, at
  // sample position 999.5, beyond the last sample but before the clip's end.
  EXPECT_NE(out[c.frames - 1], 0);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

INSTANTIATE_TEST_SUITE_P(RatesAndPitches, OneShotLength,
                         testing::Values(LengthCase{kRate, 1, 1000}, LengthCase{kRate, 2, 500},
                                         LengthCase{22050, 1, 2000}, LengthCase{22050, 2, 1000},
                                         LengthCase{88200, 0.5f, 1000}, LengthCase{kRate, 4, 250}));

// 4000 frames of 400 Hz hold about 36 periods, so roughly 72 crossings, and about 145 at double
// pitch. The doubled voice uses 8000 of the 8820 samples and does not run out. The lower bound on
// once keeps two silent renders from passing.
TEST(Mixer, SineAtPitchTwoCrossesZeroTwiceAsOften) {
  const AudioClipRef sine = Sine(8820, 400);
  Mixer normal(kRate);
  Mixer doubled(kRate);
  normal.Play(sine, 1, 1, false);
  doubled.Play(sine, 1, 2, false);
  const int once = ZeroCrossings(Render(normal, 4000));
  const int twice = ZeroCrossings(Render(doubled, 4000));
  EXPECT_GT(once, 60);
  EXPECT_NEAR(twice, 2 * once, 2);
}

TEST(Mixer, SetPitchChangesWhatIsLeftOfAVoice) {
  Mixer mixer(kRate);
  const VoiceId voice = mixer.Play(Constant(1000), 1, 1, false);
  EXPECT_EQ(CountSounding(Render(mixer, 200)), 200);
  mixer.SetPitch(voice, 2);
  // 200 of the 1000 samples are gone; the other 800 at two per frame last 400 frames.
  EXPECT_EQ(CountSounding(Render(mixer, 1000)), 400);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

// The parameter is the clip's length in samples.
class LoopWrap : public testing::TestWithParam<int> {};

TEST_P(LoopWrap, RepeatsTheClipWithoutAGap) {
  const int length = GetParam();
  // The fixed 700 gives even a clip of one sample several chunks to cross, and the multiple of the
  // length makes long clips wrap more than once at the slowest step used here.
  const int frames = 5 * length + 700;

  // A constant loop at uneven steps: any gap or blend into silence at the wrap shows as a dip.
  for (const int clipRate : {kRate, 22050, 32000}) {
    Mixer mixer(kRate);
    mixer.Play(Constant(length, 0.5f, clipRate), 1, 1.3f, true);
    const std::vector<float> out = Render(mixer, frames);
    for (int i = 0; i < frames; ++i) {
      ASSERT_FLOAT_EQ(out[i], 0.5f) << "clip rate " << clipRate << ", frame " << i;
    }
  }

  // A ramp shows a skipped or repeated sample; between samples, and across the wrap, the output
  // must lie on the line from one sample to the next, last blending into first.
  const AudioClipRef ramp = Ramp(length);
  const std::vector<float>& r = ramp->samples;
  for (const float pitch : {1.0f, 0.5f, 1.5f, 2.75f}) {
    Mixer mixer(kRate);
    mixer.Play(ramp, 1, pitch, true);
    const std::vector<float> out = Render(mixer, frames);
    for (int i = 0; i < frames; ++i) {
      // Computes the position afresh from the frame number, so rounding errors that build up in
      // the mixer would show. With length 7 and pitch 2.75, frame 5 is at 13.75, which wraps to
      // 6.75: three quarters of the way from the last sample, 1, to the first, 1/7, or about
      // 0.357.
      const double at = std::fmod(i * static_cast<double>(pitch), length);
      const int here = static_cast<int>(at);
      const double blend = at - here;
      const double expected = r[here] + (r[(here + 1) % length] - r[here]) * blend;
      ASSERT_NEAR(out[i], expected, 1e-4) << "pitch " << pitch << ", frame " << i;
    }
  }
}

// Lengths 1 and 2 are shorter than a step of 2.75, so one frame can pass the end more than once.
// 333 equals the chunk in Render, which at pitch 1 puts the wrap right on a buffer edge.
INSTANTIATE_TEST_SUITE_P(ClipLengths, LoopWrap, testing::Values(1, 2, 7, 333, 1024, 1500));

TEST(Mixer, VoicesSumAndAnEndedOneDropsOut) {
  Mixer mixer(kRate);
  const VoiceId loop = mixer.Play(Constant(100, 0.25f), 1, 1, true);
  const VoiceId shot = mixer.Play(Constant(300, -0.5f), 0.25f, 1, false);
  const std::vector<float> out = Render(mixer, 600);
  // 0.25 from the loop plus -0.5 x 0.25 from the shot makes 0.125. The shot covers frames 0 to
  // 299, so frame 300 holds the loop alone.
  EXPECT_FLOAT_EQ(out[0], 0.125f);
  EXPECT_FLOAT_EQ(out[299], 0.125f);
  EXPECT_FLOAT_EQ(out[300], 0.25f);
  EXPECT_TRUE(mixer.IsPlaying(loop));
  EXPECT_FALSE(mixer.IsPlaying(shot));

  // The ended voice's id stays dead once a new voice is started.
  const VoiceId next = mixer.Play(Constant(300, -0.5f), 1, 1, false);
  EXPECT_GT(next, shot);
  EXPECT_FALSE(mixer.IsPlaying(shot));
  EXPECT_TRUE(mixer.IsPlaying(next));
}

TEST(Mixer, StopSilencesAtOnce) {
  Mixer mixer(kRate);
  const VoiceId voice = mixer.Play(Sine(1000, 441), 1, 1, true);
  // Moves the voice into the middle of the sine, so stopping it is tested while it sounds.
  Render(mixer, 123);
  mixer.Stop(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_EQ(CountSounding(Render(mixer, 1000)), 0);

  mixer.Stop(voice);  // again, and ids never handed out, are no-ops
  mixer.Stop(0);
  mixer.SetVolume(voice, 1);
  mixer.SetPitch(999, 2);
  EXPECT_EQ(CountSounding(Render(mixer, 100)), 0);
}

TEST(Mixer, OutputStaysWithinUnitRange) {
  Mixer mixer(kRate);
  for (int i = 0; i < 8; ++i)
    mixer.Play(Sine(2000, 200 + 50 * i), 1, 1 + 0.1f * i, true);
  // On top of eight sines of full amplitude this pushes the sum far outside the range. Expecting
  // peaks of exactly 1 and -1 also rules out a mix that stays in range by being too quiet.
  mixer.Play(Constant(3000, 1), 5, 1, false);
  const std::vector<float> loud = Render(mixer, 6000);
  EXPECT_EQ(*std::max_element(loud.begin(), loud.end()), 1);
  EXPECT_EQ(*std::min_element(loud.begin(), loud.end()), -1);
  for (float s : loud)
    ASSERT_TRUE(s >= -1 && s <= 1) << s;
}

TEST(Mixer, BadInputIsRefusedOrTamed) {
  LogCapture log;
  Mixer mixer(kRate);
  // Voice id 0 means nothing was started. An empty clip and one with a sample rate of 0 are
  // refused with the same message, which is why it is counted twice.
  EXPECT_EQ(mixer.Play(nullptr, 1, 1, false), 0u);
  EXPECT_EQ(mixer.Play(Constant(0), 1, 1, true), 0u);
  EXPECT_EQ(mixer.Play(Constant(10, 0.5f, 0), 1, 1, true), 0u);
  EXPECT_EQ(log.Count("Audio: asked to play a missing clip"), 1);
  EXPECT_EQ(log.Count("Audio: clip \"test\" has no samples to play"), 2);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // These odd volumes, pitches, samples and skips need not sound any particular way. They must
  // leave the mixer able to produce finite output in range.
  mixer.Play(Constant(100), nan, 1, true);
  mixer.Play(Constant(100), inf, 1, true);
  mixer.Play(Constant(100), 1, nan, true);
  mixer.Play(Constant(100), 1, -3, true);
  mixer.Play(Constant(100), 1, inf, true);
  mixer.Play(Clip({nan, 0.5f}), 1, 1, true);
  mixer.Skip(std::numeric_limits<double>::infinity());
  mixer.Skip(nan);
  // A NaN fails both comparisons, so this catches it as well as values that are too large.
  for (float s : Render(mixer, 1000))
    ASSERT_TRUE(s >= -1 && s <= 1) << s;
}

TEST(Mixer, SkipMovesVoicesOnWithoutADevice) {
  Mixer mixer(kRate);
  const VoiceId shot = mixer.Play(Constant(4410), 1, 2, false);  // 0.1 s, done in 0.05 s
  const VoiceId loop = mixer.Play(Constant(100), 1, 1, true);
  // The shot lasts 4410 / 2 = 2205 frames; 0.04 s takes 1764 of them and leaves 441. The loop is
  // stopped before rendering so that it does not add to the count.
  mixer.Skip(0.04);
  EXPECT_TRUE(mixer.IsPlaying(shot));
  mixer.Stop(loop);
  EXPECT_EQ(CountSounding(Render(mixer, 1000)), 441);  // the last 0.01 s at double speed

  const VoiceId again = mixer.Play(Constant(4410), 1, 2, false);
  const VoiceId looping = mixer.Play(Constant(100), 1, 1, true);
  // 0.06 s is past the 0.05 s the shot lasts, so it ends without any mixing, whereas the loop
  // outlives a whole minute.
  mixer.Skip(0.06);
  EXPECT_FALSE(mixer.IsPlaying(again));
  mixer.Skip(60);
  EXPECT_TRUE(mixer.IsPlaying(looping));
}

// Sounds made on a worker can be played before they are made: the voice waits silently (the
// frame clock does not move it on either), then plays from its start; one left out by the maker
// plays nothing.
TEST(Mixer, AVoiceOfAClipStillBeingMadeWaitsForIt) {
  // Holds the maker back until the test opens it, so the checks on the unmade state do not depend
  // on timing. A shared future is used because it can be copied into the maker.
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  Resources resources;
  // Two names are announced but the maker returns a clip for one, which leaves the other empty
  // once the work is done.
  resources.AddClipsMadeLater({"Sounds/late", "Sounds/left_out"}, [open] {
    open.wait();
    auto clip = std::make_shared<AudioClip>(*Constant(441));
    clip->name = "Sounds/late";
    return std::vector<AudioClipRef>{clip};
  });
  const AudioClipRef late = resources.LoadClip("Sounds/late");
  const AudioClipRef leftOut = resources.LoadClip("Sounds/left_out");
  ASSERT_TRUE(late && leftOut);
  EXPECT_FALSE(late->IsMade());

  Mixer mixer(kRate);
  const VoiceId voice = mixer.Play(late, 1, 1, false);
  const VoiceId lost = mixer.Play(leftOut, 1, 1, false);
  ASSERT_NE(voice, 0u);
  EXPECT_EQ(CountSounding(Render(mixer, 1000)), 0);
  // Five seconds is far longer than the clip's 441 frames, so a voice that moved while waiting
  // would be over by now.
  mixer.Skip(5);
  EXPECT_TRUE(mixer.IsPlaying(voice));

  gate.set_value();
  late->WaitUntilMade();
  // The full 441 frames sound, which shows that neither the silent render nor the skip used up the
  // start.
  EXPECT_EQ(CountSounding(Render(mixer, 1000)), 441);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_FALSE(mixer.IsPlaying(lost));
  EXPECT_TRUE(leftOut->samples.empty());
  // Before the maker finished, the same clip was given a voice; now that it is known to be empty,
  // Play refuses it.
  EXPECT_EQ(mixer.Play(leftOut, 1, 1, false), 0u);
}

// SDL reads this variable when its audio starts, so it has to be set before the backend is built
// in the test body.
class DeviceBackend : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", GetParam(), 1); }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_P(DeviceBackend, OpensSilentlySaysSoOnceAndPlays) {
  LogCapture log;
  {
    SdlAudioBackend backend;
    const VoiceId loop = backend.Play(Sine(1000, 441), 0.5f, 1, true);
    backend.SetVolume(loop, 0.2f);
    backend.SetPitch(loop, 1.5f);
    EXPECT_TRUE(backend.IsPlaying(loop));
    backend.Advance(1.0 / 60);
    backend.Stop(loop);
    EXPECT_FALSE(backend.IsPlaying(loop));

    // The dummy device's thread mixes, or the frame clock until a device plays (for good
    // without one), so a short one-shot ends.
    const VoiceId shot = backend.Play(Constant(441), 1, 1, false);
    // The device may mix on its own thread in real time, so the end is awaited rather than
    // computed. The deadline turns a voice that does not end into a failure instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (backend.IsPlaying(shot) && std::chrono::steady_clock::now() < deadline) {
      backend.Advance(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(backend.IsPlaying(shot));
  }
  // Counted after the backend is gone, so lines logged while it closes are included. Both counts
  // being 1 means the notice about playing silently is the one audio line written, for either
  // driver.
  int audioLines = 0;
  int silentLines = 0;
  for (const LogLine& line : log.Lines()) {
    if (!line.text.starts_with("Audio: "))
      continue;
    ++audioLines;
    if (line.text.starts_with("Audio: no sound device (") &&
        line.text.ends_with("); playing silently")) {
      ++silentLines;
    }
  }
  EXPECT_EQ(audioLines, 1);
  EXPECT_EQ(silentLines, 1);
}

// An unknown driver fails to start, so the backend plays silently on the frame clock.
INSTANTIATE_TEST_SUITE_P(Drivers, DeviceBackend, testing::Values("dummy", "no-such-driver"));

}  // namespace
