/*
 * Checks which card sounds play or are dropped under the short lock that a sound takes, and which
 * sounds start the countdown. The tests call SoundManager directly and then read the audio history
 * by clip name. The base fixture goes past the deal and clears both the history and the
 * countdown's flag, so counts start from zero; DealSoundsTest leaves that out to watch the deal
 * itself.
 */
#include <vector>

#include "animation/SoundManager.h"
#include "match/timereffect.h"
#include "tests/board/BoardFixture.h"

using namespace platform;

namespace {

// The real board after its deal, with the lock of the deal's last sound long gone.
class SoundManagerTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    loop.RunFor(0.2);
    Audio().Clear();
    Countdown().timerIsRunning = false;
  }

  SoundManager& Sounds() const { return *SoundManager::instance(); }
  timereffect& Countdown() const { return *timereffect::instance(); }
  int Played(const char* clip) const { return Audio().CountOf(clip); }
};

struct LockCase {
  const char* name;
  int framesBetween;  // of 1/60 s
  bool secondPlays;
};

// SoundManagerTest already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second copy of that base.
class SoundLockTest : public SoundManagerTest, public testing::WithParamInterface<LockCase> {};

TEST_P(SoundLockTest, ACardSoundTooSoonAfterAnotherIsDropped) {
  Sounds().PlayDropCardSound();
  loop.Step(GetParam().framesBetween);
  Sounds().PlayPickCardSound();
  EXPECT_EQ(Played("Sounds/drop"), 1);
  EXPECT_EQ(Played("Sounds/pick"), GetParam().secondPlays ? 1 : 0);
}

// The lock lasts 0.075 s. Three frames are 0.05 s, still inside it, and five are 0.083 s, just
// past it.
INSTANTIATE_TEST_SUITE_P(Sounds, SoundLockTest,
                         testing::Values(LockCase{"InTheSameFrame", 0, false},
                                         LockCase{"After50ms", 3, false},
                                         LockCase{"After83ms", 5, true}),
                         [](const testing::TestParamInfo<LockCase>& info) {
                           return info.param.name;
                         });

TEST_F(SoundManagerTest, PrioritySoundsPlayThroughTheLockAndEachPlayedSoundReleasesIt) {
  Sounds().PlayDropCardSound();  // t = 0: locks until 0.075
  Sounds().playnegative();
  loop.Step(3);                  // 0.05
  Sounds().PlayBtnClickSound();  // plays while locked, and schedules a release at 0.125
  Sounds().PlayReverseCardSound();
  EXPECT_EQ(Played("Sounds/negative"), 1);
  EXPECT_EQ(Played("Sounds/click"), 1);
  EXPECT_EQ(Played("Sounds/flip"), 0) << "still the drop's lock";

  loop.Step(2);  // 0.083: the drop's release has freed the lock
  // The first pick takes the freed lock and the second, in the same frame, is dropped by it, hence
  // a count of one.
  Sounds().PlayPickCardSound();
  Sounds().PlayPickCardSound();
  EXPECT_EQ(Played("Sounds/pick"), 1);

  // The pick's own lock would last until 0.083 + 0.075 = 0.158. The flip plays at 0.133 because a
  // release frees the lock whichever sound took it.
  loop.Step(3);  // 0.133: the click's release frees the lock the pick took at 0.083
  Sounds().PlayReverseCardSound();
  EXPECT_EQ(Played("Sounds/flip"), 1);
}

TEST_F(SoundManagerTest, TheFoundationToneClimbsWithEachCard) {
  // Read before the first play, because each play raises the pitch of the next by 0.05.
  const float start = Sounds().positivesound->Pitch();
  // All three calls fall in one frame and all are heard, so this sound is not held back by the
  // lock.
  for (int i = 0; i < 3; ++i)
    Sounds().playpositive();
  std::vector<float> pitches;
  for (const auto& played : Audio().History()) {
    if (played.clip == "Sounds/positive")
      pitches.push_back(played.pitch);
  }
  ASSERT_EQ(pitches.size(), 3u);
  EXPECT_FLOAT_EQ(pitches[0], start);
  EXPECT_FLOAT_EQ(pitches[1], start + 0.05f);
  EXPECT_FLOAT_EQ(pitches[2], start + 0.1f);
}

TEST_F(SoundManagerTest, AnySoundAfterTheDealRunsTheCountdownEvenWhenTheLockDropsIt) {
  Sounds().PlayDropCardSound();
  EXPECT_TRUE(Countdown().timerIsRunning);

  // Lowered by hand, so that the next call has to raise it itself.
  Countdown().timerIsRunning = false;
  Sounds().PlayPickCardSound();  // dropped by the drop's lock
  EXPECT_EQ(Played("Sounds/pick"), 0);
  EXPECT_TRUE(Countdown().timerIsRunning);

  Countdown().timerIsRunning = false;
  Sounds().playpositive();
  EXPECT_TRUE(Countdown().timerIsRunning);
}

// The board as its scene starts: the deal has only begun.
class DealSoundsTest : public SoundManagerTest {
 protected:
  // Only loads the scene: the base set-up would go past the deal and clear the sounds it made.
  void SetUp() override { Load(); }
};

TEST_F(DealSoundsTest, TheDealsSoundsLeaveTheCountdownAloneAndTheFirstMoveAfterItStartsIt) {
  ASSERT_FALSE(Board().canvasGroup->receivesInput) << "the deal has begun";
  int frames = 0;
  // The limit of 600 frames, 10 s at 60 fps, keeps a deal that never hands back input from hanging
  // the test.
  while (!Board().canvasGroup->receivesInput && frames++ < 600) {
    loop.Step();
    ASSERT_FALSE(Countdown().timerIsRunning) << "frame " << frames;
  }
  ASSERT_TRUE(SettleDeal());
  EXPECT_GT(Played("Sounds/pick"), 0) << "the dealt cards left the stock with a sound";
  EXPECT_TRUE(Sounds().carddealt);
  EXPECT_FALSE(Countdown().timerIsRunning);

  TapStock();
  EXPECT_TRUE(Countdown().timerIsRunning);
}

}  // namespace
