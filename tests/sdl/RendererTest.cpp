#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlRenderer.h"

using namespace platform;

namespace {

struct Rgb {
  int r, g, b;
};

Rgb At(const Offscreen& target, int x, int y) {
  const std::uint32_t p = target.Pixel(x, y);
  return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
          static_cast<int>(p & 0xff)};
}

void ExpectColour(const Offscreen& target, int x, int y, Rgb expected, int tolerance = 3) {
  const Rgb got = At(target, x, y);
  EXPECT_NEAR(got.r, expected.r, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(got.g, expected.g, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(got.b, expected.b, tolerance) << "at " << x << "," << y;
}

// A 200 x 100 picture; the canvas puts layout units on pixels, origin at the picture's centre.
class RendererTest : public ::testing::Test {
 protected:
  RendererTest() {
    engine.SetScreenSize({200, 100});
    canvas.AddComponent<Canvas>();
    renderer.clearColor = Color::Black();
    engine.SetRenderer(&renderer);
  }
  ~RendererTest() override { engine.SetRenderer(nullptr); }

  Node& Quad(Node& parent, Vec2 size, Color color) {
    Node& node = parent.AddChild("quad");
    node.sizeDelta = size;
    node.AddComponent<Image>().color = color;
    return node;
  }

  Engine engine;
  Scene& scene = engine.scenes.CreateScene("draw");
  Node& canvas = scene.CreateRoot("canvas");
  Offscreen target{200, 100};
  SdlRenderer renderer{target.Renderer()};
  HeadlessLoop loop{engine};
};

TEST_F(RendererTest, DrawsWidgetsWhereTheyAreLaterSiblingsOnTop) {
  Node& red = Quad(canvas, {40, 40}, {1, 0, 0, 1});
  red.localPosition = {-50, 0, 0};
  Node& blue = Quad(canvas, {40, 40}, {0, 0, 1, 1});
  blue.localPosition = {-30, 0, 0};  // overlaps red's right half
  loop.Step();
  ExpectColour(target, 50 - 10, 50, {255, 0, 0});  // red only
  ExpectColour(target, 70 + 5, 50, {0, 0, 255});   // overlap: blue is later, so on top
  ExpectColour(target, 150, 50, {0, 0, 0});        // nothing
  ExpectColour(target, 40, 50 - 25, {0, 0, 0});    // above red's top edge (y is up)
}

TEST_F(RendererTest, ATurnAboutTheVerticalAxisForeshortens) {
  Node& card = Quad(canvas, {100, 60}, {1, 1, 1, 1});
  card.SetLocalEulerAngles({0, 60, 0});  // cos 60° = ½: drawn 50 wide
  loop.Step();
  ExpectColour(target, 100 + 22, 50, {255, 255, 255});
  ExpectColour(target, 100 - 22, 50, {255, 255, 255});
  ExpectColour(target, 100 + 28, 50, {0, 0, 0});
  ExpectColour(target, 100 - 28, 50, {0, 0, 0});

  card.SetLocalEulerAngles({60, 0, 0});  // tilted about x: 30 tall, full width
  loop.Step();
  ExpectColour(target, 100 + 45, 50 + 12, {255, 255, 255});
  ExpectColour(target, 100, 50 + 18, {0, 0, 0});
}

TEST_F(RendererTest, FadeGroupsMultiplyAlphaDownTheTree) {
  Node& group = canvas.AddChild("group");
  group.AddComponent<FadeGroup>().alpha = 0.5f;
  Node& inner = group.AddChild("inner");
  inner.AddComponent<FadeGroup>().alpha = 0.5f;
  Quad(group, {40, 40}, {1, 1, 1, 1}).localPosition = {-50, 0, 0};
  Quad(inner, {40, 40}, {1, 1, 1, 1}).localPosition = {50, 0, 0};
  loop.Step();
  ExpectColour(target, 50, 50, {128, 128, 128});
  ExpectColour(target, 150, 50, {64, 64, 64});
}

TEST_F(RendererTest, FillAmountDrawsPartOfTheImage) {
  Node& bar = Quad(canvas, {100, 20}, {0, 1, 0, 1});
  bar.GetComponent<Image>()->SetFillAmount(0.25f);
  loop.Step();
  ExpectColour(target, 50 + 20, 50, {0, 255, 0});
  ExpectColour(target, 50 + 30, 50, {0, 0, 0});
}

TEST_F(RendererTest, TextRenders) {
  Node& label = canvas.AddChild("label");
  label.sizeDelta = {200, 100};
  auto& text = label.AddComponent<Text>();
  text.text = "Brindle";
  text.fontSize = 40;
  text.color = {1, 1, 0, 1};
  loop.Step();
  int lit = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x)
      lit += At(target, x, y).r > 128 ? 1 : 0;
  }
  EXPECT_GT(lit, 300) << "glyphs cover part of the picture";
  EXPECT_LT(lit, 200 * 100 / 2);
  ExpectColour(target, 2, 2, {0, 0, 0});
}

}  // namespace
