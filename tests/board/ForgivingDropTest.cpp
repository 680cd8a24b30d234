#include <string>
#include <vector>

#include "board/DropHighlight.h"
#include "platform/DrawList.h"
#include "tests/board/BoardFixture.h"

using namespace platform;

namespace {

// Three short columns side by side: diamonds_Three and hearts_Three would take the clubs_Two of
// the first column, spades_Three (the same colour) would not, clubs_Jack left of them neither.
class ForgivingDropTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Arrange();
  }
  void Arrange() {
    for (int c : {0, 4, 5, 6})
      Empty(Column(c));
    Put("clubs_Two", Column(0));
    Put("diamonds_Three", Column(4));
    Put("hearts_Three", Column(5));
    Put("spades_Three", Column(6));
    loop.Step(2);
  }

  Card& Two() const { return Named("clubs_Two"); }
  float Pitch() const { return Column(5).Position().x - Column(4).Position().x; }
  // The top card's centre of a column.
  Vec2 TopOf(int c) const { return Top(Column(c)).GetNode().Position().xy(); }

  // Picks the card up at `grip` (from its centre) and lets go with its centre at `centre`:
  // the card follows the pointer at its grip. Answers where the pointer was let go.
  Vec2 DragCentreTo(Vec2 grip, Vec2 centre) {
    const Vec2 from = Two().GetNode().Position().xy() + grip;
    EXPECT_EQ(engine.input.HitTest(from), &Two().GetNode());
    const Vec2 to = centre + grip;
    DragTo(from, to);
    return to;
  }
  // Whether a release at the point would reach a pile's drop handler.
  bool OverAPile(Vec2 at) const {
    for (const Node* n = engine.input.HitTest(at); n != nullptr; n = n->Parent()) {
      if (n->GetComponent<DropZone>() != nullptr)
        return true;
    }
    return false;
  }
  DropHighlight& Highlight() const { return *Active().FindObjectOfType<DropHighlight>(); }
};

// Released with the pointer over no pile, the card goes to the pile that would take it and that
// it lies over most; over a pile, that pile judges it as ever, whatever the card lies over.
TEST_F(ForgivingDropTest, TheCardGoesWhereThePointerIsElseToTheTakingPileItOverlapsMost) {
  struct Case {
    const char* name;
    bool pointerOverAPile;
    float x;    // the card's centre at the release, in column pitches right of column 4
    float y;    // and below the top cards' centres, in card heights
    int lands;  // the column it ends in (0: home)
    int moves;
  };
  // Gripped right of its centre (the pointer over the pile right of the card), or near its lower
  // edge (the pointer below the columns).
  const Case cases[] = {
      {"the pointer over a pile that takes it", true, 0, 0, 4, 1},
      {"the pointer over a pile that refuses it, the card mostly over one that takes it", true,
       2 - 130 / 153.0f, 0, 0, 0},
      {"over no pile, overlapping one that takes it and one that does not", false, -0.3f, 0.4f, 4,
       1},
      {"over no pile, overlapping two that take it, more of the right one", false, 0.6f, 0.4f, 5,
       1},
      {"over no pile, overlapping two that take it, more of the left one", false, 0.4f, 0.4f, 4, 1},
      {"over no pile, overlapping only one that refuses it", false, 2, 0.4f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arrange();
    const int moves = Stats().moves();
    const int saves = Saves().SaveCount();
    const float h = Two().GetNode().Size().y;
    const Vec2 grip = c.pointerOverAPile ? Vec2{60, -40} : Vec2{0, -h / 2 + 8};
    const Vec2 centre = TopOf(4) + Vec2{c.x * Pitch(), -c.y * h};
    const Vec2 at = DragCentreTo(grip, centre);
    ASSERT_EQ(OverAPile(at), c.pointerOverAPile);

    Release(at);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Two().GetNode().Parent(), &Column(c.lands));
    EXPECT_EQ(&Top(Column(c.lands)), &Two());
    EXPECT_EQ(Stats().moves() - moves, c.moves);
    EXPECT_EQ(Saves().SaveCount() - saves, c.moves)
        << "a move keeps its snapshot, a way home does not";
    EXPECT_EQ(RaycastHelpersPerZone(), std::vector<int>(12, 0));
  }
}

// While the card is in the hand, the piles that would take it are lit around the place it would
// land; the pile it came from and the piles that refuse it are not, and a release puts them out.
TEST_F(ForgivingDropTest, ThePilesThatWouldTakeTheDraggedCardAreLitWhileItIsDragged) {
  EXPECT_TRUE(Highlight().Lit().empty()) << "nothing is lit before a drag";
  const Vec2 to = EmptyTable();
  DragTo(PointOn(Two()), to);

  const std::vector<const DropZone*> lit = Highlight().Lit();
  ASSERT_EQ(lit, (std::vector<const DropZone*>{Board().tableaus[4], Board().tableaus[5]}));
  for (const DropHighlight::Lamp& lamp : Highlight().lamps) {
    if (!lamp.glow->ActiveSelf())
      continue;
    const Node& top = Top(lamp.pile->GetNode()).GetNode();
    EXPECT_EQ(lamp.glow->Position().xy(), top.Position().xy()) << lamp.pile->GetNode().name;
    EXPECT_GT(lamp.glow->Size().x, top.Size().x) << "a rim around the card";
  }
  std::vector<DrawItem> items;
  BuildDrawList(engine, items);
  int glowsDrawn = 0;
  for (const DrawItem& item : items)
    glowsDrawn += item.node->IsChildOf(&Highlight().GetNode()) ? 1 : 0;
  EXPECT_EQ(glowsDrawn, 2);

  Release(to);
  EXPECT_TRUE(Highlight().Lit().empty());
  ASSERT_TRUE(Settle());
  // A red Ace lights the empty foundations, and the black Two back in its column.
  Put("hearts_Ace", Column(2));
  loop.Step(2);
  DragTo(PointOn(Named("hearts_Ace")), to);
  EXPECT_EQ(Highlight().Lit(),
            (std::vector<const DropZone*>{Board().tableaus[0], Board().foundations[0],
                                          Board().foundations[1], Board().foundations[2],
                                          Board().foundations[3]}));
  Release(to);
}

}  // namespace
