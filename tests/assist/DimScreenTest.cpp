#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "HintFixture.h"
#include "animation/BehaviourSettings.h"
#include "animation/DimScreen.h"
#include "app/ScenarioRunner.h"
#include "platform/Canvas.h"
#include "platform/Log.h"

namespace {

class DimScreenTest : public HintTest {
 public:
  // A panels' overlay across the game screen, clear, as the scene builder makes it.
  DimScreen& AddPanelsOverlay() {
    Node& node = Board().GetNode().Parent()->AddChild("Dim");
    node.anchorMin = {0, 0};
    node.anchorMax = {1, 1};
    node.sizeDelta = {0, 0};
    node.AddComponent<platform::Image>().color = {0, 0, 0, 1};
    auto& group = node.AddComponent<platform::FadeGroup>();
    group.alpha = 0;
    group.receivesInput = false;
    auto& dim = node.AddComponent<DimScreen>();
    dim.speed = kDimSpeed;
    return dim;
  }
  void Wait(float seconds) { Run("wait " + std::to_string(seconds)); }
};

TEST_F(DimScreenTest, CatchesThePointerFromTheStartOfDarkToTheEndOfLight) {
  DimScreen& dim = AddPanelsOverlay();
  dim.MakeScreenDark(0.65f);
  EXPECT_TRUE(dim.cg->receivesInput);
  Wait(kDimSpeed / 2);
  EXPECT_GT(dim.currentDim(), 0);
  EXPECT_LT(dim.currentDim(), 0.65f);
  Wait(kDimSpeed / 2 + 0.05f);
  EXPECT_FLOAT_EQ(dim.currentDim(), 0.65f);

  dim.MakeScreenLight(0);
  Wait(kDimSpeed / 2);
  EXPECT_TRUE(dim.cg->receivesInput);
  Wait(kDimSpeed / 2 + 0.05f);
  EXPECT_EQ(dim.currentDim(), 0);
  EXPECT_FALSE(dim.cg->receivesInput);
}

// A panel opening while the last one's overlay still fades out.
TEST_F(DimScreenTest, DarkeningWhileItLightensStaysDarkAndCatching) {
  DimScreen& dim = AddPanelsOverlay();
  dim.MakeScreenDark(0.65f);
  Wait(kDimSpeed + 0.05f);
  dim.MakeScreenLight(0);
  Wait(kDimSpeed / 2);
  dim.MakeScreenDark(0.65f);
  Wait(kDimSpeed + 0.05f);
  EXPECT_FLOAT_EQ(dim.currentDim(), 0.65f);
  EXPECT_TRUE(dim.cg->receivesInput);
}

// The top bar stays uncovered: TOP_BAR_SIZE units of its own canvas, here twice the game's scale.
TEST_F(DimScreenTest, LeavesTheTopBarUncoveredWhileDark) {
  for (const float topScale : {0.0f, 2.0f}) {
    SCOPED_TRACE(topScale == 0 ? "the top bar in the game's canvas" : "a top canvas at scale 2");
    if (topScale > 0) {
      Scene().FindWithTag("TopUI")->tag = "";  // the board's own top bar gives way
      Node& top = Scene().CreateRoot("TopCanvas");
      top.tag = "TopUI";
      top.AddComponent<platform::Canvas>().SetScaleFactor(topScale);
    }
    DimScreen& dim = AddPanelsOverlay();
    const float screenTop = Engine().ScreenSize().y;
    Frames(1);
    EXPECT_FLOAT_EQ(BoardProbe::Bounds(dim.GetNode()).max.y, screenTop);  // clear: untouched
    dim.MakeScreenDark(0.65f);
    Frames(1);
    const float gameScale = BehaviourSettings::instance()->GetScaleFactor();
    const float uncovered = 80 * (topScale > 0 ? topScale : gameScale);
    EXPECT_NEAR(BoardProbe::Bounds(dim.GetNode()).max.y, screenTop - uncovered, 0.01);
    EXPECT_NEAR(BoardProbe::Bounds(dim.GetNode()).min.y, 0, 0.01);
  }
}

TEST_F(DimScreenTest, HintOverlayKeepsItsExtentAndIsNotThePanelsOverlay) {
  DimScreen* panels = DimScreen::instance();  // the scene's own, over the board and the bars
  ASSERT_NE(panels, nullptr);
  EXPECT_NE(panels, static_cast<DimScreen*>(&Dim()));

  const BoardProbe::Box extent = BoardProbe::Bounds(Dim().GetNode());
  Dim().MakeScreenDark(0.8f);
  Wait(kDimSpeed + 0.05f);
  EXPECT_EQ(BoardProbe::Bounds(Dim().GetNode()).max, extent.max);
  EXPECT_EQ(DimScreen::instance(), panels);
}

// The panels' overlay finds the board's top bar by its tag as the scene starts, and so says
// nothing of a tag it could not find.
TEST(TopBarTagTest, TheBoardSceneStartsWithItsTopBarFoundAndNoWordOfAMissingTag) {
  platform::LogCapture log;
  std::ostringstream out;
  ScenarioRunner runner({}, out);
  ASSERT_TRUE(runner.Run("settle"));
  for (const platform::LogLine& line : log.Lines())
    EXPECT_EQ(line.text.find("No active node tagged"), std::string::npos) << line.text;
  const platform::Node* top = runner.GetEngine().scenes.ActiveScene()->FindWithTag("TopUI");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->name, "TopBar");
  ASSERT_NE(DimScreen::instance(), nullptr);
  EXPECT_NE(DimScreen::instance()->topCanvas, nullptr);
  EXPECT_EQ(DimScreen::instance()->topCanvas, top->GetComponentInParent<platform::Canvas>());
}

}  // namespace
