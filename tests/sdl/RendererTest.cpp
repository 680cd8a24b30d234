#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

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

// A sprite that paints itself: a checkerboard of one-pixel squares, whatever the size, so any
// resampling shows; every size it was asked for is kept.
struct Checkerboard {
  std::shared_ptr<std::vector<std::pair<int, int>>> painted =
      std::make_shared<std::vector<std::pair<int, int>>>();
  SpriteRef sprite = [this] {
    auto s = std::make_shared<Sprite>();
    s->name = "checkerboard";
    s->width = 10;
    s->height = 10;
    s->paint = [painted = painted](int w, int h) {
      painted->emplace_back(w, h);
      std::vector<std::uint32_t> pixels;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
          pixels.push_back((x + y) % 2 == 0 ? 0xFFFFFFFF : 0xFF000000);
      }
      return pixels;
    };
    return s;
  }();
};

TEST_F(RendererTest, APaintedSpriteIsMadeAtTheSizeItIsDrawnAndCopiedPixelForPixel) {
  Checkerboard board;
  Node& quad = Quad(canvas, {40, 20}, Color::White());
  quad.GetComponent<Image>()->sprite = board.sprite;
  quad.localPosition = {0.3f, -0.2f, 0};  // off the pixel grid
  loop.Step();
  ASSERT_EQ(*board.painted, (std::vector<std::pair<int, int>>{{40, 20}}));
  // Its 40 x 20 pixels from (80, 40): neighbours differ, so nothing was blurred or shifted.
  for (int y = 40; y < 60; ++y) {
    for (int x = 80; x < 120; ++x) {
      const int expected = (x - 80 + y - 40) % 2 == 0 ? 255 : 0;
      ASSERT_EQ(At(target, x, y).r, expected) << x << "," << y;
    }
  }
  ExpectColour(target, 79, 50, {0, 0, 0});

  // Lifted a tenth larger, or turned over: the same texture, scaled.
  quad.localScale = {1.1f, 1.1f, 1};
  loop.Step();
  quad.localScale = {1, 1, 1};
  quad.SetLocalEulerAngles({0, 70, 0});
  loop.Step();
  EXPECT_EQ(board.painted->size(), 1u);
  // Twice as large: painted again at that size.
  quad.SetLocalEulerAngles({0, 0, 0});
  quad.localScale = {2, 2, 1};
  loop.Step();
  EXPECT_EQ(board.painted->back(), (std::pair{80, 40}));
}

// A card put down a tenth larger (or a button drawn at one size) is stretched while it moves,
// and painted at the size it stands at once only colours change: a glow pulsing over its edge
// then redraws the glow's box alone, and the frame looks as a whole redraw.
TEST_F(RendererTest, ArtStandingStillAtAnotherSizeIsPaintedAtItSoAPulseBesideItStaysSmall) {
  Checkerboard board;
  Node& card = Quad(canvas, {40, 20}, Color::White());
  card.GetComponent<Image>()->sprite = board.sprite;
  Node& glow = Quad(canvas, {30, 30}, {1, 1, 0, 0.5f});
  glow.localPosition = {-25, 0, 0};  // over the card's left edge
  loop.Step();
  card.localScale = {1.1f, 1.1f, 1};
  loop.Step();
  EXPECT_EQ(board.painted->size(), 1u);
  for (const float alpha : {0.3f, 0.4f}) {
    glow.GetComponent<Image>()->color = {1, 1, 0, alpha};
    loop.Step();
    ASSERT_TRUE(renderer.Drew());
    std::vector<std::uint32_t> drawn;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x)
        drawn.push_back(target.Pixel(x, y));
    }
    renderer.Invalidate();
    loop.Step();
    int differing = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x)
        differing += drawn[static_cast<std::size_t>(y * 200 + x)] != target.Pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << alpha;
  }
  EXPECT_EQ(*board.painted, (std::vector<std::pair<int, int>>{{40, 20}, {44, 22}}));
  glow.GetComponent<Image>()->color = {1, 1, 0, 0.6f};
  loop.Step();
  ASSERT_EQ(renderer.Changed().size(), 1u);
  EXPECT_LE(renderer.Changed()[0].w, 36);  // the glow's 30 pixels and a margin, not the card
}

TEST_F(RendererTest, APaintedSpriteIsPaintedAgainForAResizedOutput) {
  Checkerboard board;
  Node& quad = Quad(canvas, {40, 20}, Color::White());
  quad.GetComponent<Image>()->sprite = board.sprite;
  loop.Step();
  // A window a tenth larger: the canvas scales its units up with it, and the art is painted at
  // its new size rather than stretched, although a tenth is within what a lift stretches.
  SDL_Texture* larger = SDL_CreateTexture(target.Renderer(), SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, 220, 110);
  ASSERT_NE(larger, nullptr);
  SDL_SetRenderTarget(target.Renderer(), larger);
  canvas.GetComponent<Canvas>()->referenceResolution = {200, 100};
  engine.SetScreenSize({220, 110});
  loop.Step();
  SDL_SetRenderTarget(target.Renderer(), nullptr);
  SDL_DestroyTexture(larger);
  EXPECT_EQ(*board.painted, (std::vector<std::pair<int, int>>{{40, 20}, {44, 22}}));
}

TEST_F(RendererTest, AFrameThatWouldLookTheSameIsNotDrawn) {
  Node& quad = Quad(canvas, {40, 40}, {1, 0, 0, 1});
  Node& label = canvas.AddChild("label");
  label.sizeDelta = {200, 40};
  auto& text = label.AddComponent<Text>();
  text.text = "00:01";
  loop.Step();
  EXPECT_TRUE(renderer.Drew());
  loop.Step();
  EXPECT_FALSE(renderer.Drew());

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"colour",
       [&] {
         quad.GetComponent<Image>()->color = {0, 1, 0, 1};
       }},
      {"place",
       [&] {
         quad.localPosition = {5, 0, 0};
       }},
      {"fill", [&] { quad.GetComponent<Image>()->SetFillAmount(0.5f); }},
      {"text", [&] { text.text = "00:02"; }},
      {"hidden", [&] { quad.SetActive(false); }},
      {"asked", [&] { renderer.Invalidate(); }},
  };
  for (const Change& change : changes) {
    change.make();
    loop.Step();
    EXPECT_TRUE(renderer.Drew()) << change.what;
    loop.Step();
    EXPECT_FALSE(renderer.Drew()) << change.what;
  }
  ExpectColour(target, 100, 50, {0, 0, 0});  // the last frame drawn is the one on show
}

TEST_F(RendererTest, OpaqueArtIsCopiedButStillFades) {
  auto grey = std::make_shared<Sprite>();
  grey->name = "grey";
  grey->width = grey->height = 4;
  grey->pixels.assign(16, 0xFF808080);
  Node& quad = Quad(canvas, {40, 40}, {1, 1, 1, 0.5f});
  quad.GetComponent<Image>()->sprite = grey;
  renderer.clearColor = Color::White();
  loop.Step();
  ExpectColour(target, 100, 50, {192, 192, 192});
  quad.GetComponent<Image>()->color = Color::White();
  loop.Step();
  ExpectColour(target, 100, 50, {128, 128, 128});
}

// Each frame draws again only the parts that changed, and the picture is the one a whole
// redraw gives, pixel for pixel: over scaled art, turned quads, text, fades and hidden items.
TEST_F(RendererTest, AChangedFrameDrawsOnlyItsChangedPartsAndLooksAsAWholeRedraw) {
  auto stripes = std::make_shared<Sprite>();
  stripes->name = "stripes";
  stripes->width = stripes->height = 8;
  for (int i = 0; i < 64; ++i)
    stripes->pixels.push_back(i % 3 == 0 ? 0xFF2040C0 : 0xFFC0A020);
  // Art painted at the size it is drawn is copied pixel for pixel; the stripes are scaled.
  auto felt = std::make_shared<Sprite>();
  felt->name = "felt";
  felt->paint = [](int w, int h) {
    std::vector<std::uint32_t> pixels;
    for (int i = 0; i < w * h; ++i)
      pixels.push_back(0xFF000000 | static_cast<std::uint32_t>((i % w) * 255 / w) << 8 |
                       static_cast<std::uint32_t>((i / w) * 255 / h));
    return pixels;
  };
  Quad(canvas, {190, 90}, Color::White()).GetComponent<Image>()->sprite = felt;
  Node& scaled = Quad(canvas, {30, 20}, Color::White());
  scaled.GetComponent<Image>()->sprite = stripes;
  scaled.localPosition = {20, -30, 0};
  Node& edge = Quad(canvas, {30, 20}, Color::White());  // half beyond the right edge
  edge.GetComponent<Image>()->sprite = stripes;
  edge.localPosition = {100, 0, 0};
  Node& turned = Quad(canvas, {30, 30}, {0, 1, 0, 0.6f});
  turned.localPosition = {-60, 10, 0};
  turned.SetLocalEulerAngles({0, 0, 30});
  Node& mover = Quad(canvas, {12, 12}, {1, 0, 0, 1});
  mover.localPosition = {40, -20, 0};
  // A glow under a card whose corners are cut: only its rim round the card shows.
  Node& glow = Quad(canvas, {44, 36}, {1, 1, 0.6f, 0.5f});
  glow.localPosition = {-40, -28, 0};
  auto cut = std::make_shared<Sprite>();
  cut->name = "cut";
  cut->paint = [](int w, int h) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const bool corner = std::min(x, w - 1 - x) + std::min(y, h - 1 - y) < 3;
        pixels.push_back(corner ? 0 : 0xFF000000 | static_cast<std::uint32_t>(x * 7 + y * 3));
      }
    }
    return pixels;
  };
  Node& card = Quad(canvas, {36, 28}, Color::White());
  card.GetComponent<Image>()->sprite = cut;
  card.localPosition = {-40, -28, 0};
  Node& label = canvas.AddChild("label");
  label.sizeDelta = {80, 30};
  label.localPosition = {50, 25, 0};
  auto& text = label.AddComponent<Text>();
  text.text = "01:59";
  Quad(canvas, {180, 80}, {0, 0, 0, 0.3f});  // a veil over nearly all, last in the list
  loop.Step();
  ASSERT_TRUE(renderer.Drew());
  EXPECT_TRUE(renderer.Changed().empty());  // the first frame is drawn whole

  struct Change {
    const char* what;
    std::function<void()> make;
    int most = 200 * 100 / 3;  // pixels drawn again
  };
  const int glowBox = (44 + 4) * (36 + 4);
  const Change changes[] = {
      {"a small move",
       [&] {
         mover.localPosition = {44, -18, 0};
       }},
      {"across scaled art",
       [&] {
         mover.localPosition = {30, -30, 0};
       }},
      {"across art at the edge",
       [&] {
         mover.localPosition = {92, 4, 0};
       }},
      {"text", [&] { text.text = "01:58"; }},
      {"a turn",
       [&] {
         turned.SetLocalEulerAngles({0, 0, 45});
       }},
      {"a fade",
       [&] {
         turned.GetComponent<Image>()->color = {0, 1, 0, 0.3f};
       }},
      {"two apart",
       [&] {
         mover.localPosition = {-80, -30, 0};
         text.text = "01:57";
       }},
      {"hidden", [&] { mover.SetActive(false); }},
      {"shown again", [&] { mover.SetActive(true); }},
      // Those after it move up the list, and are still found unchanged.
      {"an early one goes", [&] { turned.SetActive(false); }},
      {"and comes back", [&] { turned.SetActive(true); }},
      {"a glow fades under a card", [&] { glow.GetComponent<Image>()->color.a = 0.3f; },
       glowBox - 20 * 14},
      {"and the card moves off it as it fades",
       [&] {
         glow.GetComponent<Image>()->color.a = 0.4f;
         card.localPosition = {-36, -26, 0};
       }},
      {"the card fades over it", [&] { card.GetComponent<Image>()->color.a = 0.8f; }},
  };
  for (const Change& change : changes) {
    change.make();
    loop.Step();
    ASSERT_TRUE(renderer.Drew()) << change.what;
    ASSERT_FALSE(renderer.Changed().empty()) << change.what;
    int changedArea = 0;
    for (const SDL_Rect& part : renderer.Changed())
      changedArea += part.w * part.h;
    EXPECT_LT(changedArea, change.most) << change.what;
    std::vector<std::uint32_t> partial;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x)
        partial.push_back(target.Pixel(x, y));
    }
    renderer.Invalidate();
    loop.Step();
    ASSERT_TRUE(renderer.Changed().empty());
    int differing = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x)
        differing += partial[static_cast<std::size_t>(y * 200 + x)] != target.Pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << change.what;
  }
}

// A window's frames do not wait for a picture to be painted: they are drawn without it, and the
// frame after it is painted shows it.
TEST_F(RendererTest, AFrameThatNeedNotWaitIsDrawnWithoutPicturesStillBeingPainted) {
  renderer.waitForPaint = false;
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  auto slow = std::make_shared<Sprite>();
  slow->name = "slow";
  slow->paint = [open](int w, int h) {
    open.wait();
    return std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), 0xFF0000FF);
  };
  Quad(canvas, {40, 40}, Color::White()).GetComponent<Image>()->sprite = slow;
  Quad(canvas, {20, 20}, {1, 0, 0, 1}).localPosition = {-60, 0, 0};
  loop.Step();
  EXPECT_TRUE(renderer.Drew());
  EXPECT_TRUE(renderer.Painting());
  ExpectColour(target, 100, 50, {0, 0, 0});  // not a white box in its place
  ExpectColour(target, 40, 50, {255, 0, 0});

  gate.set_value();
  bool drew = false;
  for (int i = 0; i < 1000 && renderer.Painting(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    loop.Step();
    drew = renderer.Drew();
  }
  EXPECT_TRUE(drew);
  EXPECT_FALSE(renderer.Painting());
  ExpectColour(target, 100, 50, {0, 0, 255});
  ExpectColour(target, 40, 50, {255, 0, 0});
}

}  // namespace
