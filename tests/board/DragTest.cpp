/*
 * Drags cards with a simulated pointer and checks parents, scales, remembered places, queue,
 * snapshots, moves and score at the stages of a drag. The tests pick a card up with DragTo and let
 * go with Release; what they check before Settle is the card in the hand or in flight, what they
 * check after it is the board at rest. A snapshot taken at the drag begin ties the cases together:
 * an accepted move keeps it, a card sent home drops it. Card names and pile sizes are those of the
 * fixture's deal, so another deal would break the expectations.
 */
#include <algorithm>

#include "tests/board/BoardFixture.h"

using namespace platform;

namespace {

// Tolerance for the time of the flight home: the loop sees the board at frame ends, so a landing
// can show up to a frame late.
constexpr double kFrame = 1.0 / 60;

// Finds the first line whose whole text matches, or gives -1. As -1 sorts before any real
// position, a caller comparing two results must first rule out a missing line.
int IndexOfLine(const LogCapture& log, std::string_view text) {
  const auto& lines = log.Lines();
  const auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const LogLine& line) { return line.text == text; });
  return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

using DragTest = BoardTest;

TEST_F(DragTest, AnAcceptedCardIsScoredOnTheDropAndFliesToThePileAtTheDragEnd) {
  Card& two = Named("clubs_Two");
  const Vec2 target = DropPoint(Column(4));  // onto diamonds_Three
  DragTo(PointOn(two), target);
  loop.RunFor(0.2);

  EXPECT_EQ(two.GetNode().Parent(), &UndoHolder());
  EXPECT_EQ(two.GetNode().localScale, (Vec3{1.1f, 1.1f, 0})) << "grown, and flat in depth";
  // One count per pile, so the comparison catches a pile with no helper as well as one with two.
  EXPECT_EQ(RaycastHelpersPerZone(), std::vector<int>(12, 1)) << "seven columns, four "
                                                                 "foundations and the waste";
  EXPECT_EQ(Saves().SaveCount(), 1) << "the board as it was is kept at the drag begin";

  // Drops the lines logged while dragging, so that both positions found below belong to the
  // release.
  log.Clear();
  Release(target);
  const int scored = IndexOfLine(log, "Add Score");
  const int ended = IndexOfLine(log, "Return Anim");
  // A missing score line would give -1 and slip through the order check below; a missing "Return
  // Anim" fails that check by itself.
  ASSERT_GE(scored, 0);
  EXPECT_LT(scored, ended) << "the pile judges the drop before the card's drag end";
  EXPECT_EQ(RaycastHelpersPerZone(), std::vector<int>(12, 0));
  EXPECT_EQ(Queue().cardsInMove(), 1) << "the card's flight holds the queue until it lands";
  EXPECT_EQ(Stats().moves(), 1) << "counted on the drop, before the card lands";

  ASSERT_TRUE(Settle());
  EXPECT_EQ(two.GetNode().Parent(), &Column(4));
  EXPECT_EQ(&Top(Column(4)), &two);
  EXPECT_EQ(two.GetNode().localScale, (Vec3{1, 1, 1}));
  EXPECT_EQ(two.lastGoodParametres.lastParent, &Column(4));
  // Orders count from zero: the column held five cards, 0 to 4, so the Two lands at 5.
  EXPECT_EQ(two.lastGoodParametres.lastChildOrder, 5);
  EXPECT_EQ(two.lastGoodParametres.lastCardAbove, nullptr) << "it left an empty column";
  EXPECT_EQ(Saves().SaveCount(), 1);
  EXPECT_EQ(Stats().score, 0) << "column to column earns nothing";
}

TEST_F(DragTest, TheCardsOnADraggedCardTravelWithItAndLandAfterItInOrder) {
  // diamonds_Nine, then a run of red Ten, black Nine, red Eight on column 5.
  for (const char* name : {"hearts_Ten", "spades_Nine", "hearts_Eight"})
    Put(name, Column(5));
  // The column lays its cards out as the loop steps, and the points read next depend on where they
  // lie.
  loop.Step(2);
  Card& ten = Named("hearts_Ten");
  const Vec2 target = DropPoint(Column(3));  // onto clubs_Jack
  DragTo(PointOn(ten), target);

  // In the hand the followers are children of the Ten and no longer of the column, whose top is
  // therefore the Nine beneath.
  EXPECT_EQ(Names(ten.GetNode()), (std::vector<std::string>{"spades_Nine", "hearts_Eight"}));
  EXPECT_EQ(Top(Column(5)).GetNode().name, "diamonds_Nine");
  Release(target);
  ASSERT_TRUE(Settle());

  EXPECT_EQ(Names(Column(3)),
            (std::vector<std::string>{"clubs_Eight", "clubs_Nine", "clubs_Ten", "clubs_Jack",
                                      "hearts_Ten", "spades_Nine", "hearts_Eight"}));
  // Children 0 to 3 are the clubs that were there before; 4 to 6 are the Ten, Nine and Eight. The
  // followers must remember their new place too, or a later return would send them to the old one.
  for (int k = 4; k < 7; ++k) {
    const Node& node = *Column(3).Child(k);
    const Parametres& placed = node.GetComponent<Card>()->lastGoodParametres;
    EXPECT_EQ(placed.lastParent, &Column(3)) << node.name;
    EXPECT_EQ(placed.lastChildOrder, k) << node.name;
    EXPECT_FALSE(placed.isReverse) << node.name;
    EXPECT_NEAR(placed.lastPosition.y, node.localPosition.y, 0.01f) << node.name;
    EXPECT_LT(node.localPosition.y, Column(3).Child(k - 1)->localPosition.y) << node.name;
  }
  EXPECT_EQ(ten.lastGoodParametres.lastCardAbove, &Named("diamonds_Nine"))
      << "it left a face-up card behind";
  EXPECT_FALSE(Named("diamonds_Nine").isReversed());
  EXPECT_EQ(Stats().score, 0);
}

// Moves the last card off a face-down one and times the turn that follows: the points come at the
// release, the face changes partway, and the queue is freed after the card lies flat.
TEST_F(DragTest, TheFaceDownCardLeftOnTopTurnsOverForTenPointsAndHoldsTheQueueMeanwhile) {
  Card& three = Named("hearts_Three");  // the last card dealt
  Card& under = Named("hearts_Two");
  ASSERT_TRUE(under.isReversed());
  // As if an earlier move had taken it off a face-up card.
  three.lastGoodParametres.lastCardAbove = &Named("clubs_Jack");
  const Vec2 target = DropPoint(Column(1));  // onto clubs_Four
  DragTo(PointOn(three), target);

  // Steps the same engine four times as finely. The times expected below are whole numbers of
  // these frames, 0.0625 s being 15 and 0.1875 s being 45, where frames of 1/60 s would give 3.75
  // and 11.25.
  HeadlessLoop fine(engine, 1.0 / 240);
  engine.input.PointerUp(target);
  fine.Step();
  const double released = engine.time.time;
  EXPECT_EQ(Queue().cardsInMove(), 2) << "the turn, and the dropped card's own flight";
  EXPECT_EQ(log.Count("Flip Card"), 1);
  EXPECT_EQ(Stats().score, 10);

  // The waits run one after another on the same clock, so they must stand in the order in which
  // the events happen.
  const double turned = StepUntil([&] { return !under.isReversed(); }, fine);
  const double flat = StepUntil([&] { return under.GetNode().localScale.x == 1; }, fine);
  const double released_queue = StepUntil([&] { return Queue().cardsInMove() == 0; }, fine);
  constexpr double kFine = 1.0 / 240;
  EXPECT_NEAR(turned - released, 0.0625, 2 * kFine) << "the face changes edge-on";
  EXPECT_NEAR(flat - released, 0.1875, 2 * kFine);
  // Times differ by whole frames here, so a tolerance of half a frame lets exactly one frame pass:
  // none or two would miss by a full one.
  EXPECT_NEAR(released_queue - flat, kFine, kFine / 2) << "the callback runs one frame later";

  ASSERT_TRUE(Settle());
  EXPECT_EQ(three.GetNode().Parent(), &Column(1));
  // The landing has to overwrite the jack planted before the drag, not merely leave the field
  // alone.
  EXPECT_EQ(three.lastGoodParametres.lastCardAbove, nullptr) << "the card it left is face down";
  EXPECT_TRUE(under.canvasGroup->receivesInput);
  EXPECT_EQ(under.GetNode().localRotation, Quat{});
  EXPECT_EQ(Stats().score, 10);
  // The deal's end ran once, from the landing of this card; the move's snapshot stays.
  EXPECT_EQ(Saves().SaveCount(), 1);
}

// ---- Released where the card may not stay.

enum class Where { RefusingPile, Waste, EmptyTable };

struct BackCase {
  const char* name;
  // A kind of place rather than a point: parameters are made before any board exists, so Target()
  // works the point out once the fixture has dealt.
  Where where;
};

class FlyBackTest : public BoardTest, public testing::WithParamInterface<BackCase> {
 protected:
  Vec2 Target() const {
    switch (GetParam().where) {
      case Where::RefusingPile:
        return DropPoint(Column(1));  // clubs_Four: the same colour
      case Where::Waste:
        return DropPoint(WastePile());
      case Where::EmptyTable:
        break;
    }
    return EmptyTable();
  }
};

// A refused drop must leave no trace but the time it takes. A stock tap during the flight shows
// that the queue holds other actions back and runs them after the landing.
TEST_P(FlyBackTest, TheCardFliesBackAndHoldsTheQueueUntilItHasLanded) {
  Card& seven = Named("clubs_Seven");
  const Vec3 home = seven.GetNode().localPosition;
  const Vec2 target = Target();
  DragTo(PointOn(seven), target);
  ASSERT_EQ(Saves().SaveCount(), 1);

  Release(target);
  const double released = engine.time.time;
  EXPECT_EQ(Saves().SaveCount(), 0) << "the snapshot of the drag begin is dropped";
  EXPECT_EQ(Queue().cardsInMove(), 1);
  TapStock();  // waits for the card
  EXPECT_EQ(Queue().actionQueue.size(), 1u);
  // All 24 cards still there: the tap has been queued, not played.
  EXPECT_EQ(StockPile().ChildCount(), 24);

  // The card becomes the column's child again when it lands, so the change of parent marks the end
  // of the flight.
  const double back = StepUntil([&] { return seven.GetNode().Parent() == &Column(2); }, loop);
  EXPECT_NEAR(back - released, 0.17, kFrame);
  EXPECT_EQ(StockPile().ChildCount(), 24) << "the draw waits until the landing has settled";
  ASSERT_TRUE(Settle());

  // The draw takes three cards, 24 to 21.
  EXPECT_EQ(StockPile().ChildCount(), 21) << "then it runs";
  EXPECT_EQ(&Top(Column(2)), &seven);
  EXPECT_NEAR(seven.GetNode().localPosition.y, home.y, 0.01f);
  EXPECT_EQ(seven.GetNode().localScale, (Vec3{1, 1, 1}));
  EXPECT_EQ(Stats().moves(), 1) << "only the draw";
  EXPECT_EQ(Stats().score, 0);
  // The count went from 1 at the drag begin to 0 at the release, and the draw brought it back to
  // 1.
  EXPECT_EQ(Saves().SaveCount(), 1) << "only the draw's";
}

INSTANTIATE_TEST_SUITE_P(Released, FlyBackTest,
                         testing::Values(BackCase{"OnAPileThatRefusesIt", Where::RefusingPile},
                                         BackCase{"OnTheWaste", Where::Waste},
                                         BackCase{"OnEmptyTable", Where::EmptyTable}),
                         [](const testing::TestParamInfo<BackCase>& info) {
                           return info.param.name;
                         });

TEST_F(DragTest, PausingTheApplicationEndsTheDragAsIfTheCardWereLetGoOnEmptyTable) {
  Card& two = Named("clubs_Two");
  const Vec3 home = two.GetNode().localPosition;
  DragTo(PointOn(two), DropPoint(Column(4)));
  engine.input.Pause(true);
  // The drag's end is checked after one step, with the application still paused and the pointer
  // never lifted.
  loop.Step();

  EXPECT_FALSE(two.isOnDrag);
  EXPECT_EQ(two.GetNode().Parent(), &UndoHolder()) << "on its way back";
  EXPECT_EQ(Saves().SaveCount(), 0);
  EXPECT_EQ(Queue().cardsInMove(), 1);
  EXPECT_EQ(RaycastHelpersPerZone(), std::vector<int>(12, 0));
  engine.input.Pause(false);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(two.GetNode().Parent(), &Column(0));
  EXPECT_NEAR(two.GetNode().localPosition.y, home.y, 0.01f);
  EXPECT_EQ(two.GetNode().localScale, (Vec3{1, 1, 1}));
  EXPECT_EQ(Stats().moves(), 0);

  // The finger lifted later, over a pile that would take the card: the drag is over already.
  Release(DropPoint(Column(4)));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(two.GetNode().Parent(), &Column(0));
  EXPECT_EQ(Stats().moves(), 0);
  EXPECT_EQ(Stats().score, 0);
}

// The draw leaves one snapshot, the drag begin adds a second and the pause drops it again. If the
// late release ended the drag once more, it would drop the draw's as well and leave 0.
TEST_F(DragTest, AReleaseAfterAPauseEndedTheDragTakesNoOlderSnapshot) {
  TapStock();
  ASSERT_TRUE(Settle());
  ASSERT_EQ(Saves().SaveCount(), 1);
  Card& two = Named("clubs_Two");
  DragTo(PointOn(two), DropPoint(Column(4)));
  engine.input.Pause(true);
  loop.Step();
  Release(DropPoint(Column(4)));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(two.GetNode().Parent(), &Column(0));
  EXPECT_EQ(Saves().SaveCount(), 1) << "the draw's snapshot is still there to undo";
}

TEST_F(DragTest, CardsInPilesCannotBeDraggedWhileTheStockDraws) {
  Card& two = Named("clubs_Two");
  const Vec2 target = DropPoint(Column(4));  // diamonds_Three would take it
  TapStock();
  // The draw must be what the queue is busy with, or the refusal below would prove nothing.
  ASSERT_EQ(ActionText(Queue().GetFirstActionName()), "GetCard");
  DragTo(PointOn(two), target);
  // The card never left its column, so the release over a willing pile has nothing to drop.
  EXPECT_EQ(two.GetNode().Parent(), &Column(0));
  Release(target);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(two.GetNode().Parent(), &Column(0));
  EXPECT_EQ(Saves().SaveCount(), 1) << "only the draw's";
  EXPECT_EQ(Stats().moves(), 1) << "the refused drag counts no move";
  EXPECT_EQ(Stats().score, 0);
}

}  // namespace
