/*
 * Taps single cards and checks where the board sends them: to a foundation, to an empty column, or
 * nowhere, in which case the card shakes. Each test arranges piles by hand with Put, Park and
 * Empty, steps the loop, taps, and looks at the queue before and after settling. An accepted tap
 * moves the card to UndoHolder and holds the queue until it lands; a refused one leaves the queue
 * free while the shake is still playing. Stats, Saves, the log and the sound count show which of
 * the two happened.
 */
#include <string>
#include <vector>

#include "tests/board/BoardFixture.h"

using namespace platform;

namespace {

class TapToMoveTest : public BoardTest {
 protected:
  // Counts plays since the test began, so a repeated shake shows up as a higher number.
  int NegativeSounds() const { return Audio().CountOf("Sounds/negative"); }
};

TEST_F(TapToMoveTest, TheWasteTopCardGoesToTheFoundationOfItsSuitLikeADraggedOne) {
  Put("hearts_Ace", FoundationPile(1));
  Put("hearts_Two", WastePile());
  loop.Step(2);
  Card& two = Named("hearts_Two");

  Tap(two);
  // Checked before settling: the card has left the waste and the queue is held as soon as the tap
  // is handled.
  EXPECT_EQ(two.GetNode().Parent(), &UndoHolder());
  EXPECT_EQ(ActionText(Queue().GetFirstActionName()), "ClickOnCard");
  EXPECT_EQ(Queue().animationStatus, AnimationStatus::inProgress);
  EXPECT_EQ(Queue().cardsInMove(), 1);
  EXPECT_EQ(two.GetNode().localScale, (Vec3{1, 1, 1})) << "no pointer, no growing";
  EXPECT_EQ(RaycastHelpersPerZone(), std::vector<int>(12, 0));
  ASSERT_TRUE(Settle());

  EXPECT_EQ(Names(FoundationPile(1)), (std::vector<std::string>{"hearts_Ace", "hearts_Two"}));
  EXPECT_TRUE(WastePile().Children().empty());
  EXPECT_EQ(Stats().moves(), 1);
  // The Two counts as rank 2, so 150 - 20 gives 130.
  EXPECT_EQ(Stats().score, 130) << "waste to foundation: 150 less ten per rank";
  EXPECT_EQ(Saves().SaveCount(), 1);
  EXPECT_EQ(ActionText(Queue().GetFirstActionName()), "");
}

// Foundation 0 is taken by the other Ace, so the search has to pass over it and stop at foundation
// 1.
TEST_F(TapToMoveTest, AnAceGoesToTheFirstEmptyFoundation) {
  Put("spades_Ace", FoundationPile(0));
  Put("hearts_Ace", Column(0));
  loop.Step(2);

  Tap(Named("hearts_Ace"));
  ASSERT_TRUE(Settle());

  EXPECT_EQ(Names(FoundationPile(1)), (std::vector<std::string>{"hearts_Ace"}));
  EXPECT_EQ(Names(Column(0)), (std::vector<std::string>{"clubs_Two"}));
}

// Columns 1 and 5 are both empty, and the lower index wins.
TEST_F(TapToMoveTest, AKingWithCardsOnItMovesWithThemToTheFirstEmptyColumnAndExposesTheNext) {
  Empty(Column(1));
  Empty(Column(5));
  // The Jack is taken off column 3 first, which leaves three cards there, so the King lands at
  // index 3 with the Queen and Jack on it.
  Park("clubs_Jack");
  for (const char* name : {"spades_King", "hearts_Queen", "clubs_Jack"})
    Put(name, Column(3));
  loop.Step(2);
  ASSERT_EQ(Named("spades_King").GetNode().SiblingIndex(), 3);

  Tap(Named("spades_King"));
  // The flight and the turning over of the card it leaves each hold the queue.
  std::vector<int> inMove{Queue().cardsInMove()};
  // Only changes of the count are recorded, and the time limit keeps a queue that never frees
  // itself from hanging the test.
  while (Queue().animationStatus == AnimationStatus::inProgress && engine.time.time < 10) {
    loop.Step();
    if (Queue().cardsInMove() != inMove.back())
      inMove.push_back(Queue().cardsInMove());
  }
  // The King and the two cards on it count as one flight, and the turning of clubs_Ten is the
  // second; the count falls as each finishes.
  EXPECT_EQ(inMove, (std::vector<int>{2, 1, 0}));
  ASSERT_TRUE(Settle());

  EXPECT_EQ(Names(Column(1)),
            (std::vector<std::string>{"spades_King", "hearts_Queen", "clubs_Jack"}));
  EXPECT_TRUE(Column(5).Children().empty());
  EXPECT_EQ(Names(Column(3)), (std::vector<std::string>{"clubs_Eight", "clubs_Nine", "clubs_Ten"}));
  EXPECT_FALSE(Named("clubs_Ten").isReversed());
  EXPECT_EQ(Stats().score, 10);
  EXPECT_EQ(Stats().moves(), 1);
}

// Unlike a refused tap on a column card, this one gives no shake, no sound and no log entry.
TEST_F(TapToMoveTest, ACardOnAFoundationIgnoresTaps) {
  Put("clubs_Ace", FoundationPile(2));
  loop.Step(2);
  Tap(Named("clubs_Ace"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Names(FoundationPile(2)), (std::vector<std::string>{"clubs_Ace"}));
  EXPECT_FALSE(log.Contains("Shake"));
  EXPECT_FALSE(log.Contains("autocomplete1"));
  EXPECT_FALSE(log.Contains("autocomplete2")) << "nothing was even queued";
  EXPECT_EQ(NegativeSounds(), 0);
}

// ---- Taps that find nowhere to go.

enum class Setup { Nothing, CoveredTwoOfHearts, KingAlone, QueenBesideAKing };

struct RefusedCase {
  const char* name;
  Setup setup;
  // Name of the card to tap; it must be in play once Build has run.
  const char* tapped;
};

class RefusedTapTest : public TapToMoveTest, public testing::WithParamInterface<RefusedCase> {
 protected:
  // Called by the test body, after the fixture has dealt, because the cases rearrange that deal.
  void Build() {
    switch (GetParam().setup) {
      case Setup::Nothing:
        break;
      case Setup::CoveredTwoOfHearts:
        // The foundation would take it, were it not covered.
        Put("hearts_Ace", FoundationPile(1));
        Put("hearts_Two", Column(0));
        Put("clubs_Three", Column(0));
        break;
      case Setup::KingAlone:
        // Another column is empty, but the King already is the base of its own.
        Empty(Column(0));
        // The column is cleared before the King goes in, which makes it the base card while column
        // 0 stays free as a tempting target.
        Empty(Column(1));
        Put("spades_King", Column(1));
        break;
      case Setup::QueenBesideAKing:
        // A tap never moves a card onto another column's card.
        Put("hearts_Queen", Column(0));
        Put("spades_King", Column(1));
        break;
    }
    loop.Step(2);
  }
};

TEST_P(RefusedTapTest, TheCardShakesWithTheCardsOnItAndStaysWhereItWas) {
  Build();
  Card& card = Named(GetParam().tapped);
  Node& pile = *card.GetNode().Parent();
  const std::vector<std::string> before = Names(pile);
  // Taken before the tap, as the shake moves the card; the later comparison allows 0.01 for what
  // the animation leaves over.
  const Vec3 at = card.GetNode().localPosition;

  Tap(card);
  EXPECT_TRUE(card.isShaking);
  EXPECT_EQ(log.Count("Shake"), 1);
  EXPECT_EQ(log.Count("autocomplete1"), 1);
  EXPECT_EQ(NegativeSounds(), 1);
  EXPECT_EQ(ActionText(Queue().GetFirstActionName()), "") << "the queue is free at once";
  ASSERT_TRUE(Settle());

  EXPECT_EQ(Names(pile), before);
  EXPECT_NEAR(card.GetNode().localPosition.x, at.x, 0.01f);
  EXPECT_NEAR(card.GetNode().localPosition.y, at.y, 0.01f);
  EXPECT_EQ(Stats().moves(), 0);
  EXPECT_EQ(Stats().score, 0);
  // A refused tap must leave no snapshot, or an undo would have a step that changes nothing.
  EXPECT_EQ(Saves().SaveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, RefusedTapTest,
    testing::Values(RefusedCase{"ATopCardWithNowhereToGo", Setup::Nothing, "clubs_Seven"},
                    RefusedCase{"ACoveredCard", Setup::CoveredTwoOfHearts, "hearts_Two"},
                    RefusedCase{"AKingAtTheBaseOfAColumn", Setup::KingAlone, "spades_King"},
                    RefusedCase{"AQueenBesideAKing", Setup::QueenBesideAKing, "hearts_Queen"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Every logged shake goes with one negative sound, so both counts are 1 + 2 = 3, while
// autocomplete1 appears once per tap. The final position shows that restarting midway does not
// leave the card shifted.
TEST_F(TapToMoveTest, ASecondTapDuringTheShakeStartsItAgain) {
  Card& seven = Named("clubs_Seven");
  const Vec3 at = seven.GetNode().localPosition;
  Tap(seven);
  ASSERT_TRUE(seven.isShaking);
  Tap(seven);
  EXPECT_TRUE(seven.isShaking);
  EXPECT_EQ(log.Count("Shake"), 3) << "once for the first tap, twice for the restart";
  EXPECT_EQ(log.Count("autocomplete1"), 2);
  EXPECT_EQ(NegativeSounds(), 3);
  ASSERT_TRUE(Settle());
  EXPECT_NEAR(seven.GetNode().localPosition.x, at.x, 0.01f);
  EXPECT_EQ(&Top(Column(2)), &seven);
}

TEST_F(TapToMoveTest, ATapDuringAStockDrawRunsWhenTheDrawHasLanded) {
  Put("clubs_Ace", FoundationPile(0));
  loop.Step(2);
  Card& two = Named("clubs_Two");
  TapStock();
  ASSERT_EQ(ActionText(Queue().GetFirstActionName()), "GetCard");
  Tap(two);
  // The draw already running is not counted here; the single entry is the waiting tap, and the
  // card has not left its column.
  EXPECT_EQ(Queue().actionQueue.size(), 1u);
  EXPECT_EQ(two.GetNode().Parent(), &Column(0));

  // Stops at the moment the Two leaves its column, so the checks below see the waste just as the
  // queued tap starts.
  ASSERT_GT(StepUntil([&] { return two.GetNode().Parent() != &Column(0); }, loop), 0);
  ASSERT_EQ(WastePile().ChildCount(), 3) << "the draw has landed";
  for (const Node* drawn : WastePile().Children()) {
    const Card& card = *drawn->GetComponent<Card>();
    EXPECT_FALSE(card.isReversed()) << drawn->name;
    EXPECT_EQ(drawn->localScale, (Vec3{1, 1, 1})) << drawn->name << " has finished turning";
  }
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Names(FoundationPile(0)), (std::vector<std::string>{"clubs_Ace", "clubs_Two"}));
  // One move for the draw and one for the tap that waited.
  EXPECT_EQ(Stats().moves(), 2);
}

}  // namespace
