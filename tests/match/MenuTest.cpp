/*
 * Plays the menu scene through loads, loop steps and button presses, and checks what the player
 * sees and hears at chosen moments. Times run from the load: the intro sounds at about 1 s, the
 * title lands between 1.35 s and 1.45 s, and the rest is in place a second later. Counts of sounds
 * and launches run on across the loads of one test, so a test that loads more than once compares
 * with an earlier count or expects the running sum.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "match/MenuManager.h"
#include "platform/FadeGroup.h"
#include "platform/Particles.h"
#include "tests/match/MenuFixture.h"

namespace {

using platform::Vec2;
using platform::Vec3;

constexpr const char* kIntroSound = "Sounds/menu_intro";
constexpr const char* kButtonSound = "Sounds/menu_button";
constexpr double kFrame = 1.0 / 60;

class MenuSceneTest : public MenuTest {
 protected:
  // Looked up at each call rather than kept, so that after another Load a test reads the menu of
  // that load.
  MenuManager& Menu() const { return The<MenuManager>(); }
  int Intros() const { return Audio().CountOf(kIntroSound); }
  // Only the node's position counts, not its extent, and a point exactly on an edge is off screen.
  // The size is read at each call, so the answer follows a SetScreenSize made in between.
  bool OnScreen(const Node& node) const {
    const Vec2 at = node.Position().xy();
    const Vec2 screen = engine.ScreenSize();
    return at.x > 0 && at.x < screen.x && at.y > 0 && at.y < screen.y;
  }

  // The menu as it waits for its intro: nothing of the title shown, the flying picture at its
  // starting point, no sparkles.
  void ExpectWaitingForTheIntro() const {
    const MenuManager& menu = Menu();
    EXPECT_EQ(menu.image2alpha->alpha, 0);
    EXPECT_EQ(menu.image3->alpha, 0);
    EXPECT_EQ(menu.image4->alpha, 0);
    // Four times the scale of 1 it must have once landed.
    EXPECT_EQ(menu.image2->localScale, (Vec3{4, 4, 4}));
    EXPECT_FALSE(menu.image5->ActiveSelf());
    EXPECT_EQ(menu.image5->Position(), menu.originpoint->Position());
    EXPECT_FALSE(OnScreen(*menu.image5)) << "it flies in from outside the screen";
    EXPECT_FALSE(menu.particless->ActiveSelf());
    EXPECT_FALSE(menu.particless2->ActiveSelf());
  }
};

TEST_F(MenuSceneTest, TheBootShowsItsFrameAndSwapsTheMenuInFromTheBackground) {
  // The load alone leaves Boot active; the single step after it must bring in the menu, so Boot
  // lasts one frame.
  Load(0);
  EXPECT_EQ(Active().Name(), "Boot");
  loop.Step();
  EXPECT_EQ(Active().Name(), "Menu");
  EXPECT_EQ(Active().BuildIndex(), 1);
  EXPECT_EQ(engine.time.targetFrameRate, 60);
  EXPECT_EQ(engine.time.fixedDeltaTime, 0.016666668f);
  ExpectWaitingForTheIntro();
}

TEST_F(MenuSceneTest, TheIntroStartsOneRealSecondAfterTheMenuShowsWhateverTheTimeScale) {
  for (const float scale : {1.0f, 2.0f, 0.25f}) {
    SCOPED_TRACE(scale);
    engine.time.timeScale = scale;
    // The sounds of the earlier scales are still counted, so the loop waits for one more than
    // this.
    const int before = Intros();
    Load(1);
    const double shown = engine.time.unscaledTime;
    // The limit of 3 s ends the loop when no intro comes; the checks below then fail instead of
    // the test hanging.
    while (Intros() == before && engine.time.unscaledTime < shown + 3)
      loop.Step();
    const double after = engine.time.unscaledTime - shown;
    // The start can only be seen at a frame's end, so it may come up to one frame after the full
    // second; 1e-6 allows for rounding in the summed times.
    EXPECT_GE(after, 1 - 1e-6);
    EXPECT_LT(after, 1 + kFrame + 1e-6);
    EXPECT_EQ(Intros(), before + 1);
    EXPECT_GT(Menu().image2alpha->alpha, 0) << "the title fades in with its sound";
  }
}

TEST_F(MenuSceneTest, TheTitleLandsThenTheRestIsRevealedAndEverythingEndsInPlace) {
  Load(1);
  ExpectWaitingForTheIntro();
  MenuManager& menu = Menu();
  // 1.35 s and then 1.45 s lie on either side of the landing, so a change to the intro's delay or
  // to the fall's length must move both.
  loop.RunFor(1 + 0.35);  // the title still falling
  EXPECT_GT(menu.image2->localScale.x, 1);
  EXPECT_FALSE(menu.particless->ActiveSelf()) << "the reveal waits for the title to land";
  EXPECT_FALSE(menu.image5->ActiveSelf());
  loop.RunFor(0.1);  // landed: the reveal has begun
  EXPECT_EQ(menu.image2->localScale, (Vec3{1, 1, 1}));
  EXPECT_TRUE(menu.particless->ActiveSelf());
  EXPECT_TRUE(menu.particless2->ActiveSelf());
  EXPECT_TRUE(menu.image5->ActiveSelf());
  // Both fades have begun but neither has ended, the one moment when their eases can be told
  // apart; a second later both are 1.
  EXPECT_GT(menu.image3->alpha, menu.image4->alpha) << "the default ease leads the linear one";
  loop.RunFor(1);
  EXPECT_EQ(menu.image2alpha->alpha, 1);
  EXPECT_EQ(menu.image3->alpha, 1);
  EXPECT_EQ(menu.image4->alpha, 1);
  EXPECT_EQ(menu.image5->localPosition, menu.originimage5);
  EXPECT_TRUE(OnScreen(*menu.image5));
  EXPECT_EQ(Intros(), 1);
  EXPECT_FALSE(menu.GetNode().GetScene().FindObjectsOfType<platform::ParticleSystem>().empty());
}

TEST_F(MenuSceneTest, PlayPressedTwiceLaunchesThePlatformTwiceAndFadesTheMenuMusic) {
  Load(1);
  const auto& history = Audio().History();
  EXPECT_TRUE(std::any_of(history.begin(), history.end(), [](const auto& played) {
    return played.clip == "Sounds/menu_music" && played.loop;
  })) << "the menu music loops from the start";
  loop.RunFor(2);
  Press("PlayButton");
  Press("PlayButton");
  EXPECT_EQ(platform_->Launches(), 2);
  EXPECT_EQ(platform_->BackgroundMusic(), "bgmusic.mp3");
  EXPECT_EQ(Audio().CountOf(kButtonSound), 2);
  EXPECT_EQ(
      std::count(engine.haptics.Played().begin(), engine.haptics.Played().end(), Menu().hapticc),
      2);
  // Still audible straight after the presses and silent 2 s later: the music fades rather than
  // being cut.
  EXPECT_GT(Menu().bgmusic->Volume(), 0);
  loop.RunFor(2);
  EXPECT_EQ(Menu().bgmusic->Volume(), 0);
  EXPECT_EQ(Active().Name(), "Menu") << "the platform takes over the screen, not the game";
}

TEST_F(MenuSceneTest, TreasuresAndBackLoadTheMenuAnewWhichReplaysItsIntro) {
  Load(1);
  loop.RunFor(3);
  ASSERT_EQ(Intros(), 1);
  Press("TreasuresButton");
  EXPECT_EQ(Active().Name(), "Treasures");
  EXPECT_EQ(Active().BuildIndex(), 2);
  EXPECT_EQ(Audio().CountOf(kButtonSound), 1);
  Press("BackButton");
  EXPECT_EQ(Active().Name(), "Menu");
  // One sound for each of the two buttons, counted across both scene changes.
  EXPECT_EQ(Audio().CountOf(kButtonSound), 2);
  ExpectWaitingForTheIntro();
  loop.RunFor(3);
  EXPECT_EQ(Intros(), 2);
  EXPECT_EQ(Menu().image2->localScale, (Vec3{1, 1, 1}));
  EXPECT_TRUE(Menu().image5->ActiveSelf());
}

TEST_F(MenuSceneTest, TheControlsLieOnScreenAndWorkInEitherShapeOfWindow) {
  for (const Vec2 size : {Vec2{720, 1280}, Vec2{1280, 720}, Vec2{1000, 1000}, Vec2{2400, 1080}}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    engine.SetScreenSize(size);
    // Launches of the earlier sizes stay counted, so each size is held to one more than it found.
    const int launches = platform_->Launches();
    Load(1);
    loop.RunFor(2);
    for (const char* control : {"PlayButton", "TreasuresButton"})
      EXPECT_TRUE(OnScreen(Named(control))) << control;
    EXPECT_TRUE(OnScreen(*Menu().image5));
    EXPECT_TRUE(OnScreen(*Menu().image2));
    Press("PlayButton");
    EXPECT_EQ(platform_->Launches(), launches + 1);
  }
}

TEST_F(MenuSceneTest, AWindowTurnedDuringTheIntroStillLandsTheFlyingPictureInPlace) {
  engine.SetScreenSize({720, 1280});
  Load(1);
  // 0.1 s after the title was still falling in the test above, when the reveal has begun and the
  // picture is on its way.
  loop.RunFor(1.45);  // in flight
  engine.SetScreenSize({1280, 720});
  loop.RunFor(1);
  const MenuManager& menu = Menu();
  // Compared in local coordinates, those in which the menu keeps the resting place; OnScreen then
  // checks the result against the turned window.
  EXPECT_EQ(menu.image5->localPosition, menu.originimage5);
  EXPECT_TRUE(OnScreen(*menu.image5));
}

}  // namespace
