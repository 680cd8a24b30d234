#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PointerInput.h"
#include "platform/Text.h"

using namespace platform;

namespace {

using Journal = std::vector<std::string>;
using Hook = std::function<void(const PointerEvent&)>;

class Pile : public Component, public DropHandler {
 public:
  explicit Pile(Journal& journal) : journal_(journal) {}
  void OnDrop(const PointerEvent& e) override {
    journal_.push_back("drop " + e.dragged->name + " on " + GetNode().name);
    if (onDrop)
      onDrop(e);
  }
  Hook onDrop;

 private:
  Journal& journal_;
};

// Follows the pointer while dragged and, like the game's cards, lets the pointer see through it
// meanwhile, so a release finds the pile below.
class Card : public Component,
             public PressHandler,
             public TapHandler,
             public DragBeginHandler,
             public DragHandler,
             public DragEndHandler {
 public:
  explicit Card(Journal& journal) : journal_(journal) {}
  void OnPress(const PointerEvent& e) override {
    journal_.push_back("press " + GetNode().name);
    if (onPress)
      onPress(e);
  }
  void OnTap(const PointerEvent&) override { journal_.push_back("tap " + GetNode().name); }
  void OnDragBegin(const PointerEvent& e) override {
    journal_.push_back("begin " + e.dragged->name);
    if (seeThroughWhileDragged)
      GetNode().GetComponent<FadeGroup>()->receivesInput = false;
    if (onDragBegin)
      onDragBegin(e);
  }
  void OnDrag(const PointerEvent& e) override {
    journal_.push_back("drag " + GetNode().name);
    GetNode().SetPosition(Vec3(e.position));
  }
  void OnDragEnd(const PointerEvent&) override {
    journal_.push_back("end " + GetNode().name);
    GetNode().GetComponent<FadeGroup>()->receivesInput = true;
  }
  bool seeThroughWhileDragged = true;
  Hook onPress;
  Hook onDragBegin;

 private:
  Journal& journal_;
};

class Pauser : public Component, public PauseHandler {
 public:
  explicit Pauser(Journal& journal) : journal_(journal) {}
  void OnPause(bool paused) override {
    journal_.push_back(std::string(paused ? "pause " : "resume ") + GetNode().name);
  }

 private:
  Journal& journal_;
};

// A canvas at scale 1 on a 1080×1920 screen: a local position (x, y) under the canvas is the
// screen pixel (540 + x, 960 + y). Two piles side by side, a card in the left one, and a bare
// image inside the right one that only the pile's handler can answer for. The left pile is drawn
// last, so its card, dragged across, lies over the right pile.
class PointerInputTest : public ::testing::Test {
 protected:
  PointerInputTest() {
    engine.SetScreenSize({1080, 1920});
    canvas.AddComponent<Canvas>();
  }

  static Node& Box(Node& parent, std::string name, Vec2 local, Vec2 size = {100, 140}) {
    Node& node = parent.AddChild(std::move(name));
    node.localPosition = Vec3(local);
    node.sizeDelta = size;
    node.AddComponent<Image>();
    return node;
  }
  static Vec2 At(const Node& node, Vec2 offset = {}) { return node.Position().xy() + offset; }

  void Down(Vec2 p) {
    engine.input.PointerDown(p);
    loop.Step();
  }
  void MoveTo(Vec2 p) {
    engine.input.PointerMove(p);
    loop.Step();
  }
  void Up(Vec2 p) {
    engine.input.PointerUp(p);
    loop.Step();
  }

  Journal journal;
  Engine engine;
  Scene& scene = engine.scenes.CreateScene("input");
  Node& canvas = scene.CreateRoot("canvas");
  HeadlessLoop loop{engine};

  Node& right = Box(canvas, "right", {200, 0});
  Pile& rightPile = right.AddComponent<Pile>(journal);
  Node& inset = Box(right, "inset", {0, 0}, {80, 120});
  Node& left = Box(canvas, "left", {-200, 0});
  Pile& leftPile = left.AddComponent<Pile>(journal);
  Node& card = Box(left, "card", {0, 0});
  FadeGroup& cardGroup = card.AddComponent<FadeGroup>();
  Card& cardHandler = card.AddComponent<Card>(journal);
};

TEST_F(PointerInputTest, DropReachesThePileUnderTheCardBeforeTheDragEnds) {
  Down(At(card));
  EXPECT_TRUE(engine.input.PrimaryWentDown());
  EXPECT_EQ(engine.input.TouchCount(), 1);
  MoveTo(At(card, {4, 3}));  // within the threshold: still a press
  EXPECT_FALSE(engine.input.PrimaryWentDown());
  EXPECT_EQ(journal, (Journal{"press card"}));

  MoveTo(At(inset, {10, 0}));
  MoveTo(At(inset));
  EXPECT_EQ(engine.input.TouchCount(), 1);
  Up(At(inset));
  EXPECT_EQ(engine.input.TouchCount(), 0);
  // The card sits under the pointer, but sees through while dragged: the release lands on the
  // inset, which has no handler, so its pile takes the drop.
  EXPECT_EQ(journal, (Journal{"press card", "begin card", "drag card", "drag card",
                              "drop card on right", "end card"}));
  EXPECT_TRUE(cardGroup.receivesInput);
}

TEST_F(PointerInputTest, ACardThatStaysSolidCatchesItsOwnDrop) {
  cardHandler.seeThroughWhileDragged = false;
  Down(At(card));
  MoveTo(At(inset));
  Up(At(inset));
  // The card itself is hit, and the first drop handler up its chain is the pile it came from.
  EXPECT_EQ(journal,
            (Journal{"press card", "begin card", "drag card", "drop card on left", "end card"}));
}

TEST_F(PointerInputTest, AllEventsOfOneFrameAreDeliveredInOrder) {
  engine.input.PointerDown(At(card));
  engine.input.PointerMove(At(right));
  engine.input.PointerUp(At(right));
  loop.Step();
  EXPECT_EQ(journal,
            (Journal{"press card", "begin card", "drag card", "drop card on right", "end card"}));
  EXPECT_TRUE(engine.input.PrimaryWentDown());
  loop.Step();
  EXPECT_FALSE(engine.input.PrimaryWentDown());
}

TEST_F(PointerInputTest, ATapIsAReleaseWithinTheThresholdOverTheSameHandler) {
  struct Case {
    Vec2 move;
    Vec2 release;
    bool tap;
  };
  const Case cases[] = {
      {{0, 0}, {0, 0}, true},    {{6, 8}, {6, 8}, true},  // 10 px: not past the threshold
      {{0, 0}, {40, 60}, true},                           // released elsewhere on the card
      {{0, 0}, {400, 0}, false},  // released over the other pile, without a drag
      {{0, 0}, {0, 300}, false},  // released over nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "release at +" << c.release.x << "," << c.release.y);
    journal.clear();
    Down(At(card));
    MoveTo(At(card, c.move));
    Up(At(card, c.release));
    EXPECT_EQ(journal, (c.tap ? Journal{"press card", "tap card"} : Journal{"press card"}));
  }
}

TEST_F(PointerInputTest, MalformedSequencesAreLoggedAndHarmless) {
  LogCapture log;
  Up(At(card));  // up with no down
  EXPECT_TRUE(log.Contains("Pointer went up without going down; ignored"));
  engine.input.PointerDown({std::nanf(""), 5});
  EXPECT_TRUE(log.Contains("Pointer event dropped: its position is not a finite number"));

  Down(At(card));
  MoveTo(At(right));
  Down(At(right));  // the up was lost: the drag ends where it is, with no drop
  EXPECT_TRUE(log.Contains(
      "Pointer went down again without going up; the earlier press ends with no drop"));
  // The new press lands on the card, solid again and lying over the right pile.
  EXPECT_EQ(journal, (Journal{"press card", "begin card", "drag card", "end card", "press card"}));
  EXPECT_EQ(engine.input.TouchCount(), 1);
}

TEST_F(PointerInputTest, HitTestFindsTheTopMostLiveGraphic) {
  // The card is the left pile's child, so it is drawn over the pile.
  EXPECT_EQ(engine.input.HitTest(At(card)), &card);
  EXPECT_EQ(engine.input.HitTest(At(right, {45, 0})), &right);  // beside the inset
  EXPECT_EQ(engine.input.HitTest(At(right)), &inset);
  EXPECT_EQ(engine.input.HitTest({5, 5}), nullptr);  // the canvas has no graphic

  Node& over = Box(canvas, "over", {-180, 0});  // a later sibling of the left pile
  EXPECT_EQ(engine.input.HitTest(At(card)), &over);
  over.SetAsFirstSibling();
  EXPECT_EQ(engine.input.HitTest(At(card)), &card);

  // Unhittable, one way or another: what lies below is found.
  card.GetComponent<Image>()->receivesInput = false;
  EXPECT_EQ(engine.input.HitTest(At(card)), &left);
  card.GetComponent<Image>()->receivesInput = true;
  card.GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(engine.input.HitTest(At(card)), &left);
  card.GetComponent<Image>()->SetEnabled(true);
  card.SetActive(false);
  EXPECT_EQ(engine.input.HitTest(At(left)), &left);
  card.SetActive(true);
  card.Destroy();  // still there until the frame ends
  EXPECT_EQ(engine.input.HitTest(At(left)), &card);
  loop.Step();
  EXPECT_EQ(engine.input.HitTest(At(left)), &left);

  // Any graphic will do, text too.
  Node& label = right.AddChild("label");
  label.AddComponent<Text>().text = "K";
  label.sizeDelta = {20, 20};
  EXPECT_EQ(engine.input.HitTest(At(right)), &label);

  // The persistent scene is drawn over the active one.
  Node& overlay = engine.scenes.PersistentScene().CreateRoot("overlay");
  overlay.AddComponent<Canvas>();
  Node& banner = Box(overlay, "banner", {200, 0}, {40, 40});
  EXPECT_EQ(engine.input.HitTest(At(right)), &banner);
}

TEST_F(PointerInputTest, RotatedAndTiltedQuadsAreHitWhereTheyAreDrawn) {
  // Turned a quarter about z, a tall narrow child of a parent lies wide along the screen.
  Node& turntable = canvas.AddChild("turntable");
  turntable.localPosition = {0, 500, 0};
  turntable.SetLocalEulerAngles({0, 0, 90});
  Node& bar = Box(turntable, "bar", {100, 0}, {40, 200});  // world centre (540, 1560)
  EXPECT_EQ(engine.input.HitTest({620, 1560}), &bar);
  EXPECT_EQ(engine.input.HitTest({460, 1560}), &bar);
  EXPECT_EQ(engine.input.HitTest({540, 1600}), nullptr);

  // Tilted 60° about x, a 100-pixel square shows half its height.
  Node& tilted = Box(canvas, "tilted", {0, -500}, {100, 100});  // centre (540, 460)
  tilted.SetLocalEulerAngles({60, 0, 0});
  EXPECT_EQ(engine.input.HitTest({585, 480}), &tilted);
  EXPECT_EQ(engine.input.HitTest({540, 495}), nullptr);

  tilted.SetLocalEulerAngles({0, 90, 0});  // edge-on, mid-flip: no area to hit
  EXPECT_EQ(engine.input.HitTest({540, 460}), nullptr);
  tilted.SetLocalEulerAngles({0, 180, 0});  // face down: mirrored, still there
  EXPECT_EQ(engine.input.HitTest({540, 460}), &tilted);
  tilted.localScale = {0, 1, 1};  // squashed flat
  EXPECT_EQ(engine.input.HitTest({540, 460}), nullptr);
}

TEST_F(PointerInputTest, FadeGroupsThatRefuseInputHideTheirSubtree) {
  FadeGroup& pileGroup = left.AddComponent<FadeGroup>();
  pileGroup.receivesInput = false;
  EXPECT_EQ(engine.input.HitTest(At(card)), nullptr);
  EXPECT_FALSE(FadeGroup::ReceivesInput(card));

  card.localPosition = {0, 200};        // clear of the pile
  cardGroup.ignoreParentGroups = true;  // the card answers for itself
  EXPECT_EQ(engine.input.HitTest(At(card)), &card);
  EXPECT_TRUE(FadeGroup::ReceivesInput(card));
  EXPECT_EQ(engine.input.HitTest(At(left)), nullptr);  // the pile still refuses

  cardGroup.ignoreParentGroups = false;
  pileGroup.SetEnabled(false);  // a disabled group has no say
  EXPECT_EQ(engine.input.HitTest(At(card)), &card);

  // A refused press reaches nobody.
  pileGroup.SetEnabled(true);
  Down(At(card));
  Up(At(card));
  EXPECT_TRUE(journal.empty());
}

TEST_F(PointerInputTest, PauseNoticesReachLiveHandlersAndLeaveADragRunning) {
  canvas.AddComponent<Pauser>(journal);
  Node& asleep = canvas.AddChild("asleep");
  asleep.AddComponent<Pauser>(journal);
  asleep.SetActive(false);
  Node& keeper = engine.scenes.PersistentScene().CreateRoot("keeper");
  keeper.AddComponent<Pauser>(journal);

  Down(At(card));
  MoveTo(At(right));
  engine.input.Pause(true);
  engine.input.Pause(false);
  loop.Step();
  Up(At(right));
  EXPECT_EQ(journal,
            (Journal{"press card", "begin card", "drag card", "pause canvas", "pause keeper",
                     "resume canvas", "resume keeper", "drop card on right", "end card"}));
}

TEST_F(PointerInputTest, HandlersMayRearrangeTheTreeMidGesture) {
  // The game's drop moves the card into the pile it landed on; the card still hears its end.
  rightPile.onDrop = [&](const PointerEvent& e) { e.dragged->SetParent(&right); };
  Down(At(card));
  MoveTo(At(right));
  Up(At(right));
  EXPECT_EQ(card.Parent(), &right);
  EXPECT_EQ(journal.back(), "end card");

  // A drop that destroys the card: it goes at the end of the frame, after its drag end.
  journal.clear();
  leftPile.onDrop = [&](const PointerEvent& e) { e.dragged->Destroy(); };
  card.SetParent(&left, false);
  card.localPosition = {};
  Down(At(card));
  MoveTo(At(left, {0, 30}));
  Up(At(left, {0, 30}));
  EXPECT_EQ(journal,
            (Journal{"press card", "begin card", "drag card", "drop card on left", "end card"}));
  EXPECT_EQ(left.ChildCount(), 0);
}

TEST_F(PointerInputTest, ADestroyedPressedOrDraggedNodeIsNeverTouchedAgain) {
  enum class When { OnPress, OnDragBegin, BetweenFrames };
  struct Case {
    When when;
    Journal heard;
  };
  const Case cases[] = {
      {When::OnPress, {"press doomed"}},
      {When::OnDragBegin, {"press doomed", "begin doomed", "drag doomed"}},
      {When::BetweenFrames, {"press doomed", "begin doomed", "drag doomed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.when));
    journal.clear();
    Node& doomed = Box(canvas, "doomed", {0, 300});
    doomed.AddComponent<FadeGroup>();
    Card& handler = doomed.AddComponent<Card>(journal);
    const Hook destroy = [&](const PointerEvent&) { doomed.Destroy(); };
    if (c.when == When::OnPress)
      handler.onPress = destroy;
    if (c.when == When::OnDragBegin)
      handler.onDragBegin = destroy;
    const Vec2 start = At(doomed);  // the node may be gone after the next frame
    Down(start);
    MoveTo(start + Vec2{30, 0});
    if (c.when == When::BetweenFrames) {
      doomed.Destroy();
      loop.Step();  // swept: its memory is gone from here on
    }
    MoveTo(At(right));
    Up(At(right));  // no drop on the pile below, no tap, no drag end
    EXPECT_EQ(journal, c.heard);
    EXPECT_EQ(canvas.Find("doomed"), nullptr);
  }
}

TEST_F(PointerInputTest, APauseHandlerMayDestroyHandlersThatHaveNotHeardYet) {
  // Active-scene handlers hear first; this one tears down the persistent scene, whose handler
  // was already on the list.
  class Teardown : public Component, public PauseHandler {
   public:
    void OnPause(bool) override { GetEngine().scenes.PersistentScene().DestroyAll(); }
  };
  canvas.AddComponent<Teardown>();
  engine.scenes.PersistentScene().CreateRoot("keeper").AddComponent<Pauser>(journal);
  engine.input.Pause(true);
  loop.Step();
  EXPECT_TRUE(journal.empty());
}

}  // namespace
