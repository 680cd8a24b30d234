/*
 * Checks the synthesized effects and the music loop by measuring their raw samples. The fixture
 * synthesizes the effects once into a static map by clip name, and its tests read from there; two
 * of them also synthesize a second set to compare with it. The music loop test stands apart from
 * the fixture and composes its own samples.
 */
#include "art/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "art/MusicLoop.h"

namespace art {
namespace {

using platform::AudioClipRef;

class SoundSynthTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const AudioClipRef& c : SynthesizeGameSounds()) {
      clips_[c->name] = c;
    }
  }
  static void TearDownTestSuite() { clips_.clear(); }
  static std::map<std::string, AudioClipRef> clips_;
};

std::map<std::string, AudioClipRef> SoundSynthTest::clips_;

// Names without their "Sounds/" prefix. The first test also takes the expected number of clips
// from this list, so a new effect has to be added here.
const char* const kEffects[] = {"pick",
                                "drop",
                                "flip",
                                "click",
                                "negative",
                                "positive",
                                "tick",
                                "minute",
                                "thirty",
                                "timeup",
                                "summary_rise",
                                "summary_coin",
                                "summary_bubbles",
                                "summary_gift"};

// Largest absolute sample in [from, to); an empty range gives 0. `to` must not pass the end of the
// samples.
float Peak(const std::vector<float>& s, size_t from, size_t to) {
  float peak = 0;
  for (size_t i = from; i < to; ++i) {
    peak = std::max(peak, std::abs(s[i]));
  }
  return peak;
}

// Root mean square level over [from, to), which must not be empty because the sum is divided by
// its length.
double Rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) {
    sum += static_cast<double>(s[i]) * s[i];
  }
  return std::sqrt(sum / static_cast<double>(to - from));
}

TEST_F(SoundSynthTest, EveryClipIsPresentOnceAndInRange) {
  const std::vector<AudioClipRef> all = SynthesizeGameSounds();
  EXPECT_EQ(all.size(), std::size(kEffects));
  // Equal sizes mean no two clips share a name. With the count above and the lookups below, the
  // set must be exactly kEffects.
  EXPECT_EQ(clips_.size(), all.size());
  for (const char* name : kEffects) {
    ASSERT_TRUE(clips_.count(std::string("Sounds/") + name)) << name;
  }
  for (const auto& [name, clip] : clips_) {
    EXPECT_EQ(clip->sampleRate, 44100) << name;
    ASSERT_FALSE(clip->samples.empty()) << name;
    for (float s : clip->samples) {
      ASSERT_TRUE(std::isfinite(s) && std::abs(s) <= 1.0f) << name;
    }
  }
}

TEST_F(SoundSynthTest, EffectsAreAudibleAndStartAndEndInSilence) {
  for (const char* name : kEffects) {
    const auto& s = clips_.at(std::string("Sounds/") + name)->samples;
    const size_t ms = 44100 / 1000;
    // Whole-number division makes ms 44 samples, so a clip needs more than 880. That also keeps
    // `s.size() - ms / 2` below from wrapping under zero.
    ASSERT_GT(s.size(), 20 * ms) << name;
    EXPECT_GE(Peak(s, 0, s.size()), 0.45f) << name;
    EXPECT_LE(Peak(s, 0, s.size()), 0.75f) << name;
    EXPECT_LT(std::abs(s.front()), 1e-3f) << name;
    EXPECT_LT(std::abs(s.back()), 1e-3f) << name;
    // The edges ramp rather than jump: the first and last half-millisecond stay quiet.
    EXPECT_LT(Peak(s, 0, ms / 2), 0.2f) << name;
    EXPECT_LT(Peak(s, s.size() - ms / 2, s.size()), 0.05f) << name;
  }
}

TEST(MusicLoopTest, LoopsWithoutASeam) {
  const std::vector<float> s = ComposeMusicLoop();
  const double seconds = static_cast<double>(s.size()) / 44100;
  EXPECT_GE(seconds, 16);
  EXPECT_LE(seconds, 30);
  std::vector<float> steps;
  steps.reserve(s.size());
  for (size_t i = 1; i < s.size(); ++i) {
    steps.push_back(std::abs(s[i] - s[i - 1]));
  }
  // Finds the 99.9th percentile step without a full sort. For 20 s there are 881999 steps and the
  // index is 881117, so the 881 largest jumps do not set the measure.
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
  const float usualStep = steps[steps.size() * 999 / 1000];
  // Playback goes from the last sample straight to the first, so that jump may be no larger than a
  // step found inside the music; a larger one could click.
  EXPECT_LE(std::abs(s.front() - s.back()), usualStep);
  // No fade at either end: the level carries straight across the join.
  const size_t window = 44100 / 10;
  // The windows are 4410 samples, a tenth of a second. The ends need only 0.4 of the middle's
  // level, as music varies, but a fade would fall below it.
  const double before = Rms(s, s.size() - window, s.size());
  const double after = Rms(s, 0, window);
  const double middle = Rms(s, s.size() / 2 - window / 2, s.size() / 2 + window / 2);
  EXPECT_GT(before, middle * 0.4);
  EXPECT_GT(after, middle * 0.4);
  EXPECT_LE(Peak(s, 0, s.size()), 0.7f);
}

TEST_F(SoundSynthTest, SameSoundsEveryRun) {
  for (const AudioClipRef& c : SynthesizeGameSounds()) {
    // Exact equality of floats is intended: synthesis must not depend on a changing seed or on
    // state left by the first run.
    EXPECT_EQ(c->samples, clips_.at(c->name)->samples) << c->name;
  }
}

}  // namespace
}  // namespace art
