/*
 * Checks the canvas scale as the board's settings and the static converter report it. Each test
 * builds a scene with a canvas root, resizes the screen and compares the results with the ratio of
 * the screen to the 1080 × 1920 reference. Log capture covers the case in which no canvas can be
 * found.
 */
#include <gtest/gtest.h>

#include "animation/BehaviourSettings.h"
#include "animation/CanvasScaleFactorConverter.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace platform;

namespace {

// Scenes of one root: the game's canvas, laid out for a 1080 × 1920 reference as the board is.
class CanvasScaleTest : public testing::Test {
 protected:
  Node& GameCanvas(const char* scene, const char* tag = "GameCanvas") {
    Node& root = engine.scenes.CreateScene(scene).CreateRoot("GameCanvas");
    root.tag = tag;
    auto& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = {1080, 1920};
    canvas.matchWidthOrHeight = 0;
    return root;
  }

  bool LoggedError(std::string_view text) const {
    for (const LogLine& line : log.Lines()) {
      if (line.level == LogLevel::Error && line.text == text)
        return true;
    }
    return false;
  }

  // Declared before the engine, so it is there first and outlives it.
  LogCapture log;
  Engine engine;
  HeadlessLoop loop{engine};
};

TEST_F(CanvasScaleTest, TheBoardsSettingsAndTheConverterFollowTheGameCanvasAcrossWindowSizes) {
  // Starts from another rate, so that the 60 below must come from adding the settings component.
  engine.time.targetFrameRate = 30;
  Node& root = GameCanvas("board");
  const auto& settings = root.AddComponent<BehaviourSettings>();
  EXPECT_EQ(engine.time.targetFrameRate, 60);
  EXPECT_FALSE(engine.input.multiTouchEnabled);
  EXPECT_EQ(settings.canvas, root.GetComponent<Canvas>());

  EXPECT_FLOAT_EQ(settings.GetScaleFactor(), 1);
  EXPECT_FLOAT_EQ(CanvasScaleFactorConverter::MultiplyByScaleFactor(90), 90);
  // Half the reference size gives 540 / 1080 = 0.5, so 90 becomes 45 when multiplied and 180 when
  // divided.
  engine.SetScreenSize({540, 960});
  EXPECT_FLOAT_EQ(settings.GetScaleFactor(), 0.5f);
  EXPECT_FLOAT_EQ(CanvasScaleFactorConverter::MultiplyByScaleFactor(90), 45);
  EXPECT_FLOAT_EQ(CanvasScaleFactorConverter::DivideByScaleFactor(90), 180);
}

TEST_F(CanvasScaleTest, EachSceneIsConvertedByItsOwnCanvas) {
  GameCanvas("first");
  engine.SetScreenSize({540, 960});
  // Converting here makes the first scene's canvas the one in use before it is replaced; without
  // this the test could not notice a stale one.
  ASSERT_FLOAT_EQ(CanvasScaleFactorConverter::MultiplyByScaleFactor(10), 5);

  // The first scene, and the canvas found in it, are gone.
  GameCanvas("second");
  // Twice the reference gives a factor of 2: 10 becomes 20 one way and 5 the other.
  engine.SetScreenSize({2160, 3840});
  EXPECT_FLOAT_EQ(CanvasScaleFactorConverter::MultiplyByScaleFactor(10), 20);
  EXPECT_FLOAT_EQ(CanvasScaleFactorConverter::DivideByScaleFactor(10), 5);
}

TEST_F(CanvasScaleTest, WithoutAGameCanvasTheConversionsSayWhyAndYieldZero) {
  engine.scenes.CreateScene("no canvas").CreateRoot("Menu");
  EXPECT_EQ(CanvasScaleFactorConverter::MultiplyByScaleFactor(10), 0);
  EXPECT_EQ(CanvasScaleFactorConverter::DivideByScaleFactor(10), 0);
  EXPECT_TRUE(LoggedError("Empty canvas!"));

  // Drops the earlier error, so that the next check needs a new one.
  log.Clear();
  // The root keeps its name and its Canvas component and differs only in its tag, which shows that
  // the tag decides.
  GameCanvas("untagged canvas", "Untagged");
  EXPECT_EQ(CanvasScaleFactorConverter::DivideByScaleFactor(10), 0);
  EXPECT_TRUE(LoggedError("Empty canvas!"));
}

}  // namespace
