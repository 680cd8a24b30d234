/*
 * Checks audio players through a backend that records each sound started instead of playing it,
 * and the switch for haptics. Players belong to a scene, and stepping the headless loop moves time
 * on, which is what ends a voice. The history and the playing voices are separate: a sound stays
 * listed after it ends, and may drop off the list while it still plays.
 */
#include <gtest/gtest.h>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace platform;

namespace {

// The number of samples sets the length: seconds times the clip's sample rate.
AudioClipRef Clip(std::string name, double seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->samples.assign(static_cast<std::size_t>(seconds * clip->sampleRate), 0.1f);
  return clip;
}

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    auto backend = std::make_unique<RecordingAudioBackend>();
    // The engine takes ownership on the next line, so a plain pointer is kept for reading the
    // history.
    recording = backend.get();
    engine.SetAudioBackend(std::move(backend));
  }

  Engine engine;
  RecordingAudioBackend* recording;
  Scene& scene = engine.scenes.CreateScene("audio");
  AudioPlayer& player = scene.CreateRoot("speaker").AddComponent<AudioPlayer>();
  HeadlessLoop loop{engine};
};

TEST_F(AudioTest, PlayersStartStopAndOverlapOneShots) {
  player.clip = Clip("music", 1.0);
  player.loop = true;
  player.SetVolume(1.5f);  // clamped
  player.SetPitch(1.2f);
  player.Play();
  player.PlayOneShot(Clip("drop", 0.1), 0.5f);
  ASSERT_EQ(recording->History().size(), 2u);
  EXPECT_EQ(recording->History()[0].clip, "music");
  EXPECT_TRUE(recording->History()[0].loop);
  EXPECT_FLOAT_EQ(recording->History()[0].volume, 1.0f);
  EXPECT_FLOAT_EQ(recording->History()[1].volume, 0.5f);
  EXPECT_FLOAT_EQ(recording->History()[1].pitch, 1.2f);

  loop.RunFor(2);  // a loop plays on; the one-shot has ended
  EXPECT_TRUE(player.IsPlaying());
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());

  player.loop = false;
  player.SetPitch(2);
  player.Play();
  loop.RunFor(0.45);
  EXPECT_TRUE(player.IsPlaying());
  // 0.45 s and 0.1 s make 0.55 s, just past the end at 0.5 s.
  loop.RunFor(0.1);  // one second of clip at pitch 2 lasts half a second
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioTest, AMissingClipIsReportedAndNothingPlays) {
  LogCapture log;
  player.Play();
  player.PlayOneShot(nullptr);
  EXPECT_TRUE(recording->History().empty());
  // One line for each call: a player without a clip, and a null one-shot.
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(AudioTest, DeactivatingThePlayerStopsItsVoice) {
  player.clip = Clip("music", 5);
  player.Play();
  player.GetNode().SetActive(false);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioTest, TheHistoryKeepsTheMostRecentSoundsAndVoicesPlayOn) {
  player.clip = Clip("music", 1);
  player.loop = true;
  player.Play();
  // The music and kKept + 1 drops make two sounds too many. The two oldest, music and drop1, fall
  // out, which leaves drop2 in front.
  const std::size_t played = RecordingAudioBackend::kKept + 2;
  for (std::size_t i = 1; i < played; ++i)
    player.PlayOneShot(Clip("drop" + std::to_string(i), 0.1));
  ASSERT_EQ(recording->History().size(), RecordingAudioBackend::kKept);
  EXPECT_EQ(recording->History().front().clip, "drop2");
  EXPECT_EQ(recording->History().back().clip, "drop" + std::to_string(played - 1));
  EXPECT_EQ(recording->CountOf("music"), 0);
  EXPECT_TRUE(player.IsPlaying()) << "a voice outlives its line in the history";
}

TEST(Haptics, TheSwitchDropsEffects) {
  Haptics haptics;
  haptics.Play(HapticEffect::Light);
  haptics.enabled = false;
  haptics.Play(HapticEffect::Heavy);
  EXPECT_EQ(haptics.Played(), (std::vector<HapticEffect>{HapticEffect::Light}));
}

}  // namespace
