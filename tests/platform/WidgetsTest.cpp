#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

using namespace platform;

namespace {

// Widgets on a scale-2 canvas over a 1080×1920 screen, driven by real taps and drags: a local
// position (x, y) under the canvas is the screen pixel (540 + 2x, 960 + 2y).
class WidgetsTest : public ::testing::Test {
 protected:
  WidgetsTest() {
    engine.SetScreenSize({1080, 1920});
    canvas.AddComponent<Canvas>().SetScaleFactor(2);
  }

  Node& Panel(Node& parent, std::string name, Vec2 local, Vec2 size) {
    Node& node = parent.AddChild(std::move(name));
    node.localPosition = Vec3(local);
    node.sizeDelta = size;
    node.AddComponent<Image>();
    return node;
  }
  static Vec2 At(const Node& node, Vec2 offset = {}) { return node.Position().xy() + offset; }

  void Tap(Vec2 p) {
    engine.input.PointerDown(p);
    engine.input.PointerUp(p);
    loop.Step();
  }

  Engine engine;
  Scene& scene = engine.scenes.CreateScene("widgets");
  Node& canvas = scene.CreateRoot("canvas");
  HeadlessLoop loop{engine};
};

TEST_F(WidgetsTest, SliderKeepsItsValueInsideTheRange) {
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  };
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},  {0, 1, false, 7, 1},
      {2, 8, true, 4.4f, 4},       {2, 8, true, 4.6f, 5}, {2, 8, true, 100, 8},
      {5, 1, false, 3, 3},         {5, 1, false, 9, 5},  // reversed: still bounded
  };
  Slider& slider = canvas.AddChild("slider").AddComponent<Slider>();
  LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " set " << c.set);
    slider.minValue = c.min;
    slider.maxValue = c.max;
    slider.wholeNumbers = c.whole;
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.Value(), c.expected);
  }
  EXPECT_EQ(log.Count("Slider \"slider\" has its range reversed (min 5.000000 > max 1.000000)"), 2);

  // A range that moves under the value carries it along.
  slider.minValue = 10;
  slider.maxValue = 20;
  EXPECT_FLOAT_EQ(slider.Value(), 10);

  slider.SetValue(std::nanf(""));
  EXPECT_TRUE(log.Contains("Slider \"slider\" kept its value: the new one is not a number"));
  EXPECT_FLOAT_EQ(slider.Value(), 10);
}

TEST_F(WidgetsTest, SliderTellsOnlyOfChanges) {
  Slider& slider = canvas.AddChild("slider").AddComponent<Slider>();
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  std::vector<float> heard;
  slider.onValueChanged.push_back([&](float v) { heard.push_back(v); });
  slider.SetValue(3);
  slider.SetValue(3.2f);  // rounds to the same value
  slider.SetValue(12);
  slider.SetValue(15);  // clamps to the same value
  slider.SetValue(0);
  EXPECT_EQ(heard, (std::vector<float>{3, 10, 0}));
}

TEST_F(WidgetsTest, SliderFollowsThePointerAcrossItsRect) {
  // 200 units wide at scale 2: screen x 340 (min) to 740 (max) around the centre 540.
  Node& track = Panel(canvas, "track", {0, 0}, {200, 20});
  Slider& slider = track.AddComponent<Slider>();
  slider.minValue = 0;
  slider.maxValue = 4;
  Node& knob = Panel(track, "knob", {0, 0}, {10, 30});  // a child graphic: pressing it counts too
  std::vector<float> heard;
  slider.onValueChanged.push_back([&](float v) { heard.push_back(v); });

  engine.input.PointerDown({440, 960});  // a quarter across
  loop.Step();
  EXPECT_FLOAT_EQ(slider.Value(), 1);
  engine.input.PointerMove(At(knob, {0, 20}));  // dragged up off the track: x still counts
  loop.Step();
  EXPECT_FLOAT_EQ(slider.Value(), 2);
  engine.input.PointerMove({900, 960});  // past the right edge
  engine.input.PointerUp({900, 960});
  loop.Step();
  EXPECT_FLOAT_EQ(slider.Value(), 4);
  EXPECT_EQ(heard, (std::vector<float>{1, 2, 4}));

  slider.wholeNumbers = true;
  engine.input.PointerDown({340 + 0.6f * 400, 960});  // 2.4 of 4
  loop.Step();
  EXPECT_FLOAT_EQ(slider.Value(), 2);
  engine.input.PointerUp({340 + 0.6f * 400, 960});

  // Under a group that is not interactable the slider stays put.
  track.AddComponent<FadeGroup>().interactable = false;
  engine.input.PointerDown({740, 960});
  loop.Step();
  EXPECT_FLOAT_EQ(slider.Value(), 2);
}

TEST_F(WidgetsTest, ButtonRunsItsListenersOnlyWhileInteractable) {
  Node& dialog = Panel(canvas, "dialog", {0, 0}, {300, 300});
  Node& node = Panel(dialog, "ok", {0, -100}, {120, 40});
  Node& label = node.AddChild("label");  // a tap on the label is a tap on the button
  label.sizeDelta = {60, 20};
  label.AddComponent<Text>().text = "OK";
  Button& button = node.AddComponent<Button>();
  std::vector<int> order;
  button.AddListener([&] { order.push_back(1); });
  // A listener keeps its own state from tap to tap, and may add a listener mid-tap.
  button.AddListener([&, added = false]() mutable {
    order.push_back(2);
    if (!added)
      button.AddListener([&] { order.push_back(3); });  // runs from the next tap
    added = true;
  });

  Tap(At(label));
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  Tap(At(dialog));  // beside the button
  EXPECT_EQ(order, (std::vector<int>{1, 2}));

  struct Case {
    bool buttonInteractable;
    bool dialogInteractable;
    bool buttonIgnoresDialog;
    bool runs;
  };
  const Case cases[] = {
      {false, true, false, false},
      {true, false, false, false},
      {true, false, true, true},  // a group on the button that ignores the dialog's
      {true, true, false, true},
  };
  FadeGroup& dialogGroup = dialog.AddComponent<FadeGroup>();
  FadeGroup& buttonGroup = node.AddComponent<FadeGroup>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.buttonInteractable << c.dialogInteractable << c.buttonIgnoresDialog);
    button.interactable = c.buttonInteractable;
    dialogGroup.interactable = c.dialogInteractable;
    buttonGroup.ignoreParentGroups = c.buttonIgnoresDialog;
    order.clear();
    Tap(At(node));
    EXPECT_EQ(button.IsInteractable(), c.runs);
    EXPECT_EQ(order.size(), c.runs ? 3u : 0u);
  }

  LogCapture log;
  button.AddListener({});
  EXPECT_TRUE(log.Contains("Button \"ok\": an empty listener was not added"));
}

// A control looks off exactly when it would refuse the pointer: its plate and its label are
// drawn in its disabled tint, whatever switched it off (its own flag or a group above it), and
// nothing else on the screen is.
TEST_F(WidgetsTest, AControlThatIsOffIsDrawnDimmedPlateAndLabel) {
  Node& dialog = Panel(canvas, "dialog", {0, 0}, {300, 300});
  FadeGroup& dialogGroup = dialog.AddComponent<FadeGroup>();
  dialogGroup.alpha = 0.8f;
  const auto drawn = [&](const Node& of) {
    std::vector<DrawItem> items;
    BuildDrawList(engine, items);
    for (const DrawItem& item : items) {
      if (item.node == &of)
        return item.color;
    }
    ADD_FAILURE() << of.name << " is not drawn";
    return Color::Clear();
  };
  const auto times = [](Color c, Color tint, float alpha) {
    return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
  };
  struct Case {
    bool own;
    bool dialog;
    bool ignoresDialog;
  };
  const Case cases[] = {
      {true, true, false}, {false, true, false}, {true, false, false}, {true, false, true}};
  const std::vector<std::function<Selectable&(Node&)>> kinds = {
      [](Node& n) -> Selectable& { return n.AddComponent<Button>(); },
      [](Node& n) -> Selectable& { return n.AddComponent<Toggle>(); },
      [](Node& n) -> Selectable& { return n.AddComponent<Slider>(); }};
  constexpr Color kPlate{1, 0.8f, 0.4f, 1};
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    Node& node = Panel(dialog, "control" + std::to_string(k), {0, -100}, {120, 40});
    node.GetComponent<Image>()->color = kPlate;
    Text& label = node.AddChild("label").AddComponent<Text>();
    label.text = "OK";
    label.color = {0.2f, 0.1f, 0, 1};
    FadeGroup& controlGroup = node.AddComponent<FadeGroup>();
    Selectable& control = kinds[k](node);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "kind " << k << ": " << c.own << c.dialog << c.ignoresDialog);
      control.interactable = c.own;
      dialogGroup.interactable = c.dialog;
      controlGroup.ignoreParentGroups = c.ignoresDialog;
      const bool on = c.own && (c.dialog || c.ignoresDialog);
      ASSERT_EQ(control.IsInteractable(), on);
      const Color tint = on ? Color::White() : control.disabledTint;
      const float alpha = c.ignoresDialog ? 1 : 0.8f;
      EXPECT_EQ(drawn(node), times(kPlate, tint, alpha));
      EXPECT_EQ(drawn(label.GetNode()), times(label.color, tint, alpha));
      EXPECT_EQ(drawn(dialog), times(Color::White(), Color::White(), 0.8f)) << "not a control";
    }
    control.interactable = false;  // stays off, beside the next kind
    dialogGroup.interactable = true;
    controlGroup.ignoreParentGroups = false;
  }
}

TEST_F(WidgetsTest, ToggleFlipsOnTapAndTellsOfEachChange) {
  Node& node = Panel(canvas, "sound", {0, 0}, {80, 40});
  Toggle& toggle = node.AddComponent<Toggle>();
  std::vector<bool> heard;
  toggle.onValueChanged.push_back([&](bool on) { heard.push_back(on); });

  Tap(At(node));
  EXPECT_TRUE(toggle.IsOn());
  toggle.SetIsOn(true);  // no change, no call
  Tap(At(node));
  EXPECT_FALSE(toggle.IsOn());
  toggle.interactable = false;
  Tap(At(node));
  toggle.interactable = true;
  canvas.AddComponent<FadeGroup>().interactable = false;
  Tap(At(node));
  EXPECT_FALSE(toggle.IsOn());
  toggle.SetIsOn(true);  // code may still set it
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

TEST_F(WidgetsTest, FadeGroupsCombineDownTheTree) {
  Node& screen = canvas.AddChild("screen");
  Node& panel = screen.AddChild("panel");
  Node& icon = panel.AddChild("icon");
  FadeGroup& outer = screen.AddComponent<FadeGroup>();
  FadeGroup& inner = panel.AddComponent<FadeGroup>();
  outer.alpha = 0.5f;
  inner.alpha = 0.4f;
  outer.interactable = false;
  EXPECT_FLOAT_EQ(FadeGroup::EffectiveAlpha(icon), 0.2f);
  EXPECT_FLOAT_EQ(FadeGroup::EffectiveAlpha(screen), 0.5f);
  EXPECT_FLOAT_EQ(FadeGroup::EffectiveAlpha(canvas), 1);
  EXPECT_FALSE(FadeGroup::EffectiveInteractable(icon));
  EXPECT_TRUE(FadeGroup::ReceivesInput(icon));

  inner.ignoreParentGroups = true;  // the panel's own group decides alone
  EXPECT_FLOAT_EQ(FadeGroup::EffectiveAlpha(icon), 0.4f);
  EXPECT_TRUE(FadeGroup::EffectiveInteractable(icon));

  inner.ignoreParentGroups = false;
  inner.SetEnabled(false);  // a disabled group has no say
  EXPECT_FLOAT_EQ(FadeGroup::EffectiveAlpha(icon), 0.5f);

  outer.alpha = 3;  // out of range: an opacity stays an opacity
  EXPECT_FLOAT_EQ(FadeGroup::EffectiveAlpha(icon), 1);
}

TEST_F(WidgetsTest, ImageFillIsClampedToAWholeFill) {
  Image& image = canvas.AddChild("timer").AddComponent<Image>();
  for (auto [set, expected] : {std::pair{0.3f, 0.3f}, {-1.0f, 0.0f}, {2.0f, 1.0f}}) {
    image.SetFillAmount(set);
    EXPECT_FLOAT_EQ(image.FillAmount(), expected);
  }
  LogCapture log;
  image.SetFillAmount(std::nanf(""));
  EXPECT_TRUE(log.Contains("Fill amount of \"timer\" left as it was: not a number"));
  EXPECT_FLOAT_EQ(image.FillAmount(), 1);
}

}  // namespace
