/*
 * Shows and dismisses an IHUD panel and checks its node's active state and the board's dim layer.
 * The fixture adds the panel to the real board's scene, while the last test makes the same calls
 * in a bare scene with no dim layer.
 */
#include "animation/DimScreen.h"
#include "animation/IHUD.h"
#include "platform/FadeGroup.h"
#include "tests/board/BoardFixture.h"

using namespace platform;

namespace {

// A panel of the real board's game screen, over its dim layer.
class IHUDTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Node& panel = Active().FindByName("Game")->AddChild("Panel");
    // Starts hidden, so that the active state seen after OnShow can only come from that call.
    panel.SetActive(false);
    hud = &panel.AddComponent<IHUD>();
  }

  const FadeGroup& Dim() const {
    return *Active().FindByName("DimScreen")->GetComponent<FadeGroup>();
  }

  IHUD* hud = nullptr;
};

TEST_F(IHUDTest, APanelShowsOverTheDimmedBoardAndItsDismissalLightensIt) {
  hud->OnShow();
  EXPECT_TRUE(hud->GetNode().ActiveSelf());
  EXPECT_TRUE(Dim().receivesInput) << "the board behind the panel takes no taps";
  // Input is blocked at the call itself, but the alpha is a fade and needs time to reach its end.
  loop.RunFor(0.5);
  EXPECT_FLOAT_EQ(Dim().alpha, 0.65f);

  hud->OnBack();
  EXPECT_FALSE(hud->GetNode().ActiveSelf());
  loop.RunFor(0.5);
  EXPECT_FLOAT_EQ(Dim().alpha, 0);
  EXPECT_FALSE(Dim().receivesInput);
}

TEST(IHUDWithoutDimLayerTest, APanelStillComesAndGoes) {
  Engine engine;
  Node& panel = engine.scenes.CreateScene("menu").CreateRoot("Panel");
  panel.SetActive(false);
  IHUD& hud = panel.AddComponent<IHUD>();
  hud.OnShow();
  EXPECT_TRUE(panel.ActiveSelf());
  hud.OnBack();
  EXPECT_FALSE(panel.ActiveSelf());
}

}  // namespace
