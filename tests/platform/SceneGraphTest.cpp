/*
 * Pins down how a tree of nodes behaves: where nodes land in the world, how siblings are ordered
 * and found, how anchors and layout groups place rectangles, and when destroyed nodes go. The
 * scene tests share a fixture with a scale-2 canvas root over a 1080×1920 screen. Reparenting and
 * anchoring show at once, while layout and destruction wait for a step of the loop. The rotation
 * test at the end needs no engine.
 */
#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"

using namespace platform;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SceneGraphTest : public ::testing::Test {
 protected:
  SceneGraphTest() {
    engine.SetScreenSize({1080, 1920});
    canvas.AddComponent<Canvas>().SetScaleFactor(2);
  }

  Engine engine;
  Scene& scene = engine.scenes.CreateScene("graph");
  Node& canvas = scene.CreateRoot("canvas");
  HeadlessLoop loop{engine};
};

TEST_F(SceneGraphTest, CanvasMakesWorldPositionsScreenPixels) {
  Node& node = canvas.AddChild("node");
  node.localPosition = {10, -20, 0};
  // The canvas sits at the screen's centre, (540, 960), and doubles the local offset; its own size
  // is the screen divided by the scale.
  ExpectNear(node.Position(), {540 + 20, 960 - 40, 0});
  EXPECT_EQ(canvas.Size(), (Vec2{540, 960}));

  engine.SetScreenSize({800, 600});  // the window was resized
  ExpectNear(node.Position(), {400 + 20, 300 - 40, 0});
}

TEST_F(SceneGraphTest, ReparentingKeepsTheWorldPlaceUnderScaledAndRotatedParents) {
  Node& card = canvas.AddChild("card");
  card.localPosition = {30, 40, 0};
  card.SetLocalEulerAngles({0, 0, 10});
  const Vec3 world = card.Position();
  const Vec3 worldEuler = card.EulerAngles();

  Node& holder = canvas.AddChild("holder");
  holder.localPosition = {-100, 50, 0};
  holder.localScale = {1.1f, 1.1f, 0};  // a grown card flattens z, as picked-up cards do
  holder.SetLocalEulerAngles({0, 0, 30});
  // The local turn becomes 10 - 30 = -20 degrees and the x and y scale 1 / 1.1, so the world scale
  // stays 2. The holder's z scale of 0 has no inverse, so the world z scale can't be kept and ends
  // up 0.
  card.SetParent(&holder);
  ExpectNear(card.Position(), world);
  ExpectNear(card.EulerAngles(), worldEuler, 1e-2f);
  ExpectNear(card.LossyScale(), {2, 2, 0});

  Node& tilted = canvas.AddChild("tilted");
  tilted.SetLocalEulerAngles({0, 90, 0});  // edge-on, as a card mid-flip
  tilted.localScale = {-1, 1, 1};
  card.SetParent(&tilted);
  ExpectNear(card.Position(), world);

  const Vec3 local = card.localPosition;
  card.SetParent(&canvas, false);  // keeps its local values instead
  ExpectNear(card.localPosition, local);
  EXPECT_EQ(card.Parent(), &canvas);
}

TEST_F(SceneGraphTest, SiblingOrderAndLookUps) {
  Node& pile = canvas.AddChild("Tableau0");
  Node& a = pile.AddChild("a");
  Node& b = pile.AddChild("b");
  Node& c = pile.AddChild("c");
  c.tag = "Top";
  // a, b, c becomes c, a, b; moving b to index 0 then gives b, c, a.
  c.SetAsFirstSibling();
  EXPECT_EQ(pile.Child(0), &c);
  EXPECT_EQ(a.SiblingIndex(), 1);
  b.SetSiblingIndex(0);
  EXPECT_EQ(pile.Children(), (std::vector<Node*>{&b, &c, &a}));
  EXPECT_EQ(pile.Child(5), nullptr);

  EXPECT_EQ(canvas.Find("Tableau0/a"), &a);
  EXPECT_EQ(scene.FindByName("c"), &c);
  EXPECT_EQ(scene.FindWithTag("Top"), &c);
  EXPECT_EQ(scene.FindObjectOfType<Canvas>(), canvas.GetComponent<Canvas>());

  LogCapture log;
  EXPECT_EQ(scene.FindWithTag("NoSuchTag"), nullptr);
  EXPECT_TRUE(log.Contains("No active node tagged \"NoSuchTag\" in scene graph"));
  c.SetActive(false);
  EXPECT_EQ(scene.FindByName("c"), nullptr) << "look-ups see active nodes only";

  // Unlike the scene's look-ups, the search upwards works from an inactive node.
  EXPECT_EQ(c.GetComponentInParent<Canvas>(), canvas.GetComponent<Canvas>());
  b.AddComponent<Image>();
  c.AddComponent<Image>();
  EXPECT_EQ(pile.GetComponentsInChildren<Image>().size(), 1u);
  EXPECT_EQ(pile.GetComponentsInChildren<Image>(true).size(), 2u);

  // The grandchild is added before SetParent runs, so the move would put a beneath its own child.
  a.SetParent(&a.AddChild("grandchild"));  // a cycle is refused
  EXPECT_EQ(a.Parent(), &pile);
}

TEST_F(SceneGraphTest, AnchorsPlaceTheRectInItsParent) {
  Node& panel = canvas.AddChild("panel");
  panel.sizeDelta = {200, 100};
  Node& corner = panel.AddChild("corner");
  corner.anchorMin = corner.anchorMax = {1, 1};  // top-right point anchor
  corner.pivot = {1, 1};
  corner.sizeDelta = {20, 10};
  corner.SetAnchoredPosition({-5, -5});
  // The anchor lies half the panel's size from its centre, at (100, 50); the pivot, 5 further in
  // on both axes, is what the local position gives.
  ExpectNear(corner.localPosition, {95, 45, 0});
  EXPECT_EQ(corner.AnchoredPosition(), (Vec2{-5, -5}));

  Node& fill = panel.AddChild("fill");
  fill.anchorMin = {0, 0};
  fill.anchorMax = {1, 1};
  fill.sizeDelta = {-20, -20};
  // Between spread anchors, sizeDelta is added to the parent's size: 200 - 20 by 100 - 20.
  EXPECT_EQ(fill.Size(), (Vec2{180, 80}));

  // Resizing (a rotated or resized window) keeps anchored nodes at their anchors, all the way down.
  Node& badge = fill.AddChild("badge");
  badge.anchorMin = badge.anchorMax = {0, 1};
  badge.SetAnchoredPosition({10, -10});
  panel.Resize({400, 300});
  ExpectNear(corner.localPosition, {195, 145, 0});
  EXPECT_EQ(fill.Size(), (Vec2{380, 280}));
  EXPECT_EQ(badge.AnchoredPosition(), (Vec2{10, -10}));
  engine.SetScreenSize({600, 400});
  EXPECT_EQ(canvas.Size(), (Vec2{300, 200}));

  // A reference resolution scales with the screen: by width, or to fit the whole of it inside.
  auto& scaler = *canvas.GetComponent<Canvas>();
  scaler.referenceResolution = {1080, 1920};
  // By width, 540 / 1080 = 0.5. With fitInside the smaller of the two ratios counts: for 1920×1080
  // that is 1080 / 1920 = 0.5625, not 1920 / 1080.
  scaler.FitScreen({540, 960});
  EXPECT_FLOAT_EQ(scaler.ScaleFactor(), 0.5f);
  scaler.FitScreen({1920, 1080});
  EXPECT_FLOAT_EQ(scaler.ScaleFactor(), 1920.0f / 1080);
  scaler.fitInside = true;
  scaler.FitScreen({1920, 1080});
  EXPECT_FLOAT_EQ(scaler.ScaleFactor(), 1080.0f / 1920);
}

TEST_F(SceneGraphTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  Node& pile = canvas.AddChild("pile");
  Node& helper = pile.AddChild("helper");
  helper.AddChild("inside");
  helper.SetParent(nullptr);  // moved to the root at once, then destroyed
  // The node counts as destroyed at once but remains a root beside the canvas until the step; the
  // second call changes nothing.
  helper.Destroy();
  helper.Destroy();
  EXPECT_EQ(pile.ChildCount(), 0);
  EXPECT_EQ(scene.Roots().size(), 2u);
  EXPECT_TRUE(helper.IsDestroyed());
  loop.Step();
  EXPECT_EQ(scene.Roots().size(), 1u);

  // A delayed destroy waits for its game time; a subtree destroyed earlier takes it along.
  Node& effect = scene.CreateRoot("effect");
  // 0.1 s is 6 frames of 1/60 s: after 5 the effect is still a root, after 7 it is gone. The
  // spark's own pending destroy must do no harm once its parent has taken it along.
  effect.Destroy(0.1);
  Node& sparks = scene.CreateRoot("sparks");
  Node& spark = sparks.AddChild("spark");
  spark.Destroy(0.1);
  sparks.Destroy();
  loop.Step(5);
  EXPECT_EQ(scene.Roots().size(), 2u);
  loop.Step(2);
  EXPECT_EQ(scene.Roots().size(), 1u);
}

TEST_F(SceneGraphTest, LayoutGroupsStackChildrenWhenDirty) {
  Node& column = canvas.AddChild("column");
  column.sizeDelta = {140, 600};
  auto& layout = column.AddComponent<VerticalLayoutGroup>();
  layout.childAlignment = Alignment::UpperCenter;
  // Negative spacing overlaps the cards: centres lie 200 - 127.7778 = 72.2222 apart.
  layout.SetSpacing(-127.7778f);
  for (int i = 0; i < 3; ++i)
    column.AddChild("card" + std::to_string(i)).sizeDelta = {140, 200};
  Node& ignored = column.AddChild("helper");
  ignored.AddComponent<LayoutElement>().ignoreLayout = true;
  ignored.localPosition = {1, 2, 3};
  loop.Step();
  // The top card's top edge meets the column's; each next one lies a visible strip lower.
  for (int i = 0; i < 3; ++i) {
    ExpectNear(column.Child(i)->localPosition,
               {0, 300 - 100 - static_cast<float>(i) * (200 - 127.7778f), 0});
  }
  ExpectNear(ignored.localPosition, {1, 2, 3});

  column.Child(0)->SetActive(false);
  loop.Step();
  ExpectNear(column.Child(1)->localPosition, {0, 200, 0});

  Node& grid = canvas.AddChild("grid");
  grid.sizeDelta = {400, 400};
  auto& cells = grid.AddComponent<GridLayoutGroup>();
  cells.SetCellSize({100, 100});
  cells.SetSpacing({10, 20});
  cells.SetColumnCount(2);
  for (int i = 0; i < 3; ++i)
    grid.AddChild("cell");
  loop.Step();
  // The first centre is half a cell in from the corner (-200, 200). Columns step by 100 + 10; the
  // third cell wraps to a row 100 + 20 lower.
  ExpectNear(grid.Child(0)->localPosition, {-150, 150, 0});
  ExpectNear(grid.Child(1)->localPosition, {-40, 150, 0});
  ExpectNear(grid.Child(2)->localPosition, {-150, 30, 0});
}

TEST(EulerAngles, RoundTripInTheGameConvention) {
  // z first, then x, then y: a card tilted to (90, 0, 0) for the deal, flipped through (0, 90, 0).
  for (Vec3 e :
       {Vec3{0, 90, 0}, Vec3{90, 0, 0}, Vec3{10, 20, 30}, Vec3{0, 180, 0}, Vec3{350, 10, 0}}) {
    // Different angles can describe one turn, as at x = 90, so rotations are compared instead. A
    // quaternion and its negative are the same rotation, hence the absolute value below.
    const Vec3 back = Quat::Euler(e).ToEuler();
    const Quat again = Quat::Euler(back);
    const Quat original = Quat::Euler(e);
    const float dot =
        again.x * original.x + again.y * original.y + again.z * original.z + again.w * original.w;
    EXPECT_NEAR(std::abs(dot), 1, 1e-5f) << e.x << " " << e.y << " " << e.z;
  }
  // A round trip would also pass with the direction of turning reversed, so these pin the signs.
  ExpectNear(Quat::Euler({0, 0, 90}).Rotate({1, 0, 0}), {0, 1, 0});
  ExpectNear(Quat::Euler({0, 90, 0}).Rotate({1, 0, 0}), {0, 0, -1});
  ExpectNear(Quat::Euler({0, 180, 0}).ToEuler(), {0, 180, 0}, 1e-2f);
}

}  // namespace
