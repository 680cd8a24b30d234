/*
 * Checks how the switcher turns the window's shape and the device's reading into a requested
 * screen orientation and a card layout. The start-up suite builds a small scene for each case and
 * looks at it after one frame. The OrientationTest cases turn the device during play on the real
 * board, through the cooldown, the hint mode and the lock. The layout flag is static and outlives
 * a scene, so both fixtures put it back to portrait when they end.
 */
#include <optional>

#include "animation/BehaviourSettings.h"
#include "animation/ScreenOrientationSwitcher.h"
#include "animation/TweenAnimator.h"
#include "assist/HintManager.h"
#include "tests/board/BoardFixture.h"

using namespace platform;

namespace {

constexpr Vec2 kTall{1080, 1920};
constexpr Vec2 kWide{1920, 1080};

// ---- Start-up, in a scene of a switcher and the animator its cooldown runs on.

struct StartCase {
  const char* name;
  Vec2 window;
  std::optional<DeviceOrientation> device;  // none: what the window's shape says
  // The request expected after the first frame. It is kept apart from the layout below because
  // AutoRotation names no side, yet the cards still need one.
  ScreenOrientation asked;
  bool portrait;
};

class SwitcherStartTest : public testing::TestWithParam<StartCase> {
 protected:
  void SetUp() override {
    ScreenOrientationSwitcher::isPortrait = false;  // as a landscape scene before this one left it
    // Window and device are set before the switcher exists, so that its first frame already finds
    // them.
    engine.SetScreenSize(GetParam().window);
    if (GetParam().device)
      engine.screen.SetDeviceOrientation(*GetParam().device);
    Node& root = engine.scenes.CreateScene("game").CreateRoot("Game");
    // The landscape cases expect a cooldown, and a Timer does not start without a TweenAnimator.
    root.AddComponent<TweenAnimator>();
    switcher = &root.AddChild("Switcher").AddComponent<ScreenOrientationSwitcher>();
    loop.Step();
  }
  void TearDown() override { ScreenOrientationSwitcher::isPortrait = true; }

  // Declared before the engine, so it is built first and destroyed last and spans the engine's
  // whole life.
  LogCapture log;
  Engine engine;
  HeadlessLoop loop{engine};
  ScreenOrientationSwitcher* switcher = nullptr;
};

TEST_P(SwitcherStartTest, TheSwitcherAsksForTheOrientationItFindsAndLaysTheBoardOutForIt) {
  const StartCase& c = GetParam();
  EXPECT_EQ(engine.screen.RequestedOrientation(), c.asked);
  EXPECT_EQ(switcher->currentOrientation, c.asked);
  EXPECT_EQ(ScreenOrientationSwitcher::IsPortrait(), c.portrait);
  EXPECT_EQ(switcher->cooldown, !c.portrait) << "a switch to landscape starts the cooldown";
  // For 200, portrait takes off 127.7778 and leaves 72.2222. Landscape takes off 139: 200 gives 61
  // here, and 300 gives 161 in the tests below.
  EXPECT_FLOAT_EQ(BehaviourSettings::CalculateCardsOffset(200), c.portrait ? 200 - 127.7778f : 61);
}

// A square window counts as portrait. A device held on a side overrides the window, as
// LandscapeRight does in a tall one, while the two flat readings end with what the window's shape
// alone would give. An unknown reading asks for AutoRotation but still lays out for portrait, and
// since the flag starts as false, the switcher must have set it.
INSTANTIATE_TEST_SUITE_P(
    Orientations, SwitcherStartTest,
    testing::Values(StartCase{"TallWindow", kTall, {}, ScreenOrientation::Portrait, true},
                    StartCase{"SquareWindow", {1000, 1000}, {}, ScreenOrientation::Portrait, true},
                    StartCase{"WideWindow", kWide, {}, ScreenOrientation::LandscapeLeft, false},
                    StartCase{"WideWindowOfAFlatDevice", kWide, DeviceOrientation::FaceUp,
                              ScreenOrientation::LandscapeLeft, false},
                    StartCase{"DeviceInLandscapeRight", kTall, DeviceOrientation::LandscapeRight,
                              ScreenOrientation::LandscapeRight, false},
                    StartCase{"DeviceUpsideDown", kTall, DeviceOrientation::PortraitUpsideDown,
                              ScreenOrientation::PortraitUpsideDown, true},
                    StartCase{"DeviceFaceDown", kTall, DeviceOrientation::FaceDown,
                              ScreenOrientation::Portrait, true},
                    StartCase{"NoReading", kTall, DeviceOrientation::Unknown,
                              ScreenOrientation::AutoRotation, true}),
    [](const testing::TestParamInfo<StartCase>& info) { return info.param.name; });

// ---- Turning the device during a game: the real board, whose switcher is over its whole canvas.

class OrientationTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    switcher = ScreenOrientationSwitcher::instance();
    // Stops the set-up here, before a null switcher is used on the next line.
    ASSERT_NE(switcher, nullptr);
    switcher->OnOrientationSwitchToLandscape.push_back([this] { ++toLandscape; });
    // One frame brings the switcher to portrait, the state that each test then turns away from.
    loop.Step();
    ASSERT_EQ(Asked(), ScreenOrientation::Portrait);
  }
  void TearDown() override { ScreenOrientationSwitcher::isPortrait = true; }

  ScreenOrientation Asked() const { return engine.screen.RequestedOrientation(); }
  // Changes the window alone; while no device reading is set, its shape stands for the way the
  // device is held.
  void Turn(Vec2 window) { engine.SetScreenSize(window); }

  ScreenOrientationSwitcher* switcher = nullptr;
  int toLandscape = 0;
};

TEST_F(OrientationTest, TurningToLandscapeStopsTheCardsAndTheTurnBackWaitsForTheCooldown) {
  Card& seven = Named("clubs_Seven");
  Tap(seven);  // nowhere to go: it shakes
  ASSERT_TRUE(seven.isShaking);

  Turn(kWide);
  loop.Step();
  const double switched = engine.time.time;
  EXPECT_EQ(Asked(), ScreenOrientation::LandscapeLeft);
  EXPECT_FALSE(ScreenOrientationSwitcher::IsPortrait());
  EXPECT_EQ(toLandscape, 1);
  EXPECT_FALSE(seven.isShaking) << "the cards under the switcher stop their animations";
  EXPECT_FLOAT_EQ(BehaviourSettings::CalculateCardsOffset(300), 161);

  loop.RunFor(0.5);
  Turn(kTall);
  // The cooldown runs 1 s from the switch and half of it has passed, so about another 0.5 s goes
  // by here. The tolerance of 0.02 s leaves room for one frame of 1/60 s.
  const double back =
      StepUntil([this] { return Asked() != ScreenOrientation::LandscapeLeft; }, loop);
  EXPECT_NEAR(back - switched, 1, 0.02) << "ignored until the cooldown's end";
  EXPECT_EQ(Asked(), ScreenOrientation::AutoRotation) << "the cooldown's end frees the screen";
  EXPECT_FALSE(ScreenOrientationSwitcher::IsPortrait());
  loop.Step();
  EXPECT_EQ(Asked(), ScreenOrientation::Portrait) << "the next frame follows the device";
  EXPECT_FALSE(ScreenOrientationSwitcher::IsPortrait())
      << "laid out for landscape until the next scene";
  EXPECT_FLOAT_EQ(BehaviourSettings::CalculateCardsOffset(300), 161);
  EXPECT_EQ(toLandscape, 1);
}

TEST_F(OrientationTest, ASwitchEndsTheHintMode) {
  Tap(Active().FindByName("HintButton")->Position().xy());
  const HintManager& hints = *HintManager::instance();
  // Makes sure the hint mode was really entered, as the check after the turn would otherwise pass
  // without a switch ending anything.
  ASSERT_GE(StepUntil([&hints] { return hints.isInHintMode; }, loop), 0);

  Turn(kWide);
  loop.Step();
  EXPECT_FALSE(hints.isInHintMode);
  EXPECT_TRUE(Settle()) << "the hint's own sequence still comes to an end";
}

TEST_F(OrientationTest, OnlyATurnBetweenPortraitAndLandscapeChangesTheLayout) {
  engine.screen.SetDeviceOrientation(DeviceOrientation::FaceUp);
  // Three frames rather than one, so that a reaction that comes late would show as well.
  loop.Step(3);
  engine.screen.SetDeviceOrientation(DeviceOrientation::Unknown);
  loop.Step(3);
  EXPECT_EQ(Asked(), ScreenOrientation::Portrait) << "a flat or silent device changes nothing";

  engine.screen.SetDeviceOrientation(DeviceOrientation::PortraitUpsideDown);
  loop.Step();
  EXPECT_EQ(Asked(), ScreenOrientation::PortraitUpsideDown);
  EXPECT_TRUE(ScreenOrientationSwitcher::IsPortrait());
  // Upside down is still portrait, so the layout stays and no cooldown starts.
  EXPECT_FALSE(switcher->cooldown);

  engine.screen.SetDeviceOrientation(DeviceOrientation::LandscapeRight);
  loop.Step();
  EXPECT_EQ(Asked(), ScreenOrientation::LandscapeRight);
  // Outlasts the 1 s cooldown, which would otherwise hold back the next turn.
  loop.RunFor(1.1);
  engine.screen.SetDeviceOrientation(DeviceOrientation::LandscapeLeft);
  loop.Step();
  EXPECT_EQ(Asked(), ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(toLandscape, 2) << "each landscape side is a switch of its own";
}

TEST_F(OrientationTest, ALockedOrientationIgnoresTheDeviceUntilItIsCleared) {
  switcher->LockOrientation(true);
  loop.Step();
  EXPECT_TRUE(switcher->locked);
  switcher->LockOrientation(false);
  loop.Step();
  EXPECT_EQ(Asked(), ScreenOrientation::AutoRotation) << "clearing the lock frees the screen";
  EXPECT_FALSE(switcher->locked);

  // Locked again while the request is still AutoRotation from the clearing above; what the lock
  // then holds is Portrait.
  switcher->LockOrientation(true);
  loop.Step();
  Turn(kWide);
  // Two seconds are longer than the cooldown, so it is the lock that keeps the screen in portrait.
  loop.RunFor(2);
  EXPECT_EQ(Asked(), ScreenOrientation::Portrait) << "held in the orientation it had";
  EXPECT_TRUE(ScreenOrientationSwitcher::IsPortrait());
  EXPECT_EQ(toLandscape, 0);

  // The window is still wide from the turn made under the lock, so one frame after clearing is
  // enough to reach landscape without a new turn.
  switcher->LockOrientation(false);
  loop.Step();
  EXPECT_EQ(Asked(), ScreenOrientation::LandscapeLeft) << "the device is followed again at once";
  EXPECT_EQ(toLandscape, 1);
}

}  // namespace
