/*
 * Checks when a tap on a control makes the click sound, on the board's own undo button and on a
 * control the tests place themselves. The fixture waits out the sound lock and empties the audio
 * record, so that a count covers only the test's own taps. The tests then vary the button, the
 * order of the components and a fade group above them.
 */
#include "animation/ClickableBehaviour.h"
#include "platform/Button.h"
#include "platform/FadeGroup.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "tests/board/BoardFixture.h"

using namespace platform;

namespace {

// The real board, whose controls click.
class ClickableBehaviourTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    loop.RunFor(0.2);  // past the lock of the deal's last sound
    Audio().Clear();
  }

  // A control of our own over the middle of the board, on top of everything.
  Node& Control(bool withButton, bool clickableFirst) {
    // Its default place has to stay under the point that TapControl presses.
    Node& node = Active().FindWithTag("GameCanvas")->AddChild("Control");
    node.sizeDelta = {200, 100};
    node.AddComponent<Image>();
    CreationBatch batch(Active());
    if (clickableFirst)
      node.AddComponent<ClickableBehaviour>();
    if (withButton) {
      node.AddComponent<Button>().AddListener([this, &node] {
        ++actions;
        // Switching itself off inside the tap is the hard case: a click decided after the action
        // would find the control already refusing.
        node.GetComponent<Button>()->interactable = false;  // a one-shot control
      });
    }
    if (!clickableFirst)
      node.AddComponent<ClickableBehaviour>();
    return node;
  }
  void TapControl() { Tap(Vec2{540, 960}); }

  int Clicks() const { return Audio().CountOf("Sounds/click"); }

  int actions = 0;
};

TEST_F(ClickableBehaviourTest, AnUndoControlClicksWhileItWorksAndIsSilentOnceItHasGoneOff) {
  // A draw from the stock gives the undo something to take back.
  TapStock();
  ASSERT_TRUE(Settle());
  Audio().Clear();
  const Vec2 undo = Active().FindByName("UndoButton")->Position().xy();

  Tap(undo);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_TRUE(Saves().hasUndone);
  ASSERT_TRUE(Settle());
  // The silence checked below means something only if the button is really off by now.
  ASSERT_FALSE(Active().FindByName("UndoButton")->GetComponent<Button>()->IsInteractable());

  Audio().Clear();
  log.Clear();
  Tap(undo);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Clicks(), 0);
  // The missing message shows that the second tap never reached the undo, rather than being turned
  // down by it.
  EXPECT_FALSE(log.Contains("You can only undo once.")) << "the control did nothing at all";
}

// The parameter is `clickableFirst`: true adds the ClickableBehaviour before the Button, false
// after it.
class ComponentOrderTest : public ClickableBehaviourTest,
                           public testing::WithParamInterface<bool> {};

TEST_P(ComponentOrderTest, OneTapRunsTheActionAndClicksWhicheverComponentComesFirst) {
  Control(true, GetParam());
  TapControl();
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(Clicks(), 1) << "the action switched its control off, after the tap";

  // Waits as long as SetUp does for the sound lock, so that the silence of the second tap comes
  // from the switched-off control.
  loop.RunFor(0.2);
  TapControl();
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(Clicks(), 1) << "a tap on the switched-off control is silent";
}

INSTANTIATE_TEST_SUITE_P(Clicks, ComponentOrderTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "ClickableFirst" : "ButtonFirst";
                         });

TEST_F(ClickableBehaviourTest, AFadeGroupThatRefusesInteractionSilencesTheControl) {
  Node& control = Control(true, false);
  // The Button's own flag stays on; the refusal comes from the group alone.
  control.AddComponent<FadeGroup>().interactable = false;
  TapControl();
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(Clicks(), 0);
}

TEST_F(ClickableBehaviourTest, AControlWithoutAButtonAlwaysClicks) {
  Node& control = Control(false, true);
  // The same refusing group as in the test before, but without a Button it does not silence the
  // click.
  control.AddComponent<FadeGroup>().interactable = false;
  TapControl();
  EXPECT_EQ(Clicks(), 1);
}

}  // namespace
