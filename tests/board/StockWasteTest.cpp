/*
 * Taps the stock pile through the board fixture and checks where cards land, which way they face,
 * what a tap costs and when it is refused. Child 0 of the stock is the next card to be drawn,
 * while the last child of the waste is its top card. A drawn card hangs under UndoHolder during
 * its flight, so the tests settle the board before they read the piles, Stats and Saves. StockTest
 * supplies the shared helpers, and two parameterised fixtures extend it for the turning-over
 * penalty and the Vegas pass limit.
 */
#include <string>
#include <vector>

#include "platform/Text.h"
#include "tests/board/BoardFixture.h"

using namespace platform;

namespace {

class StockTest : public BoardTest {
 protected:
  // A failed ASSERT leaves this helper but not the test that called it, which then runs on to its
  // own checks.
  void TapStockAndSettle() {
    TapStock();
    ASSERT_TRUE(Settle());
  }
  // Leaves the stock with its first `keep` cards; the others go out of play.
  void KeepInStock(int keep) {
    // The child list is copied first because parking takes cards out of the pile while the loop is
    // still walking it.
    const std::vector<Node*> cards = StockPile().Children();
    for (std::size_t k = static_cast<std::size_t>(keep); k < cards.size(); ++k)
      Park(cards[k]->name);
  }
  std::pair<std::string, std::string> RecycleTexts() const {
    return {TheStock().uppertext->text, TheStock().lowertext->text};
  }
};

TEST_F(StockTest, ADrawOfThreeSendsTheNextCardsATwentiethOfASecondApartAndHoldsTheQueue) {
  const std::vector<std::string> next{"hearts_Four", "hearts_Five", "hearts_Six"};
  const std::vector<std::string> stock = Names(StockPile());
  ASSERT_EQ((std::vector<std::string>{stock.begin(), stock.begin() + 3}), next);
  // The gaps under test are 0.05 s, or twelve steps of 1/240 s, so this loop is fine enough to
  // time them to within one step.
  HeadlessLoop fine(engine, 1.0 / 240);
  engine.input.PointerDown(StockPile().Position().xy());
  fine.Step();
  engine.input.PointerUp(StockPile().Position().xy());

  std::vector<double> left;
  for (const std::string& name : next) {
    const Node& card = Named(name).GetNode();
    // Each wait starts where the previous one ended, so the cards must leave in drawing order for
    // the times to be right.
    left.push_back(StepUntil([&] { return card.Parent() != &StockPile(); }, fine));
    EXPECT_EQ(card.Parent(), &UndoHolder()) << name;
    EXPECT_EQ(ActionText(Queue().GetFirstActionName()), "GetCard");
    EXPECT_EQ(Queue().animationStatus, AnimationStatus::inProgress);
  }
  constexpr double kFine = 1.0 / 240;
  EXPECT_NEAR(left[1] - left[0], 0.05, kFine);
  EXPECT_NEAR(left[2] - left[1], 0.05, kFine);
  ASSERT_TRUE(Settle());

  EXPECT_EQ(Names(WastePile()), next);
  for (const std::string& name : next)
    EXPECT_FALSE(Named(name).isReversed()) << name;
  EXPECT_EQ(StockPile().ChildCount(), 21);
  EXPECT_EQ(StockPile().Child(0)->name, "hearts_Seven");
  EXPECT_EQ(ActionText(Queue().GetFirstActionName()), "");
  EXPECT_EQ(Stats().moves(), 1);
  EXPECT_EQ(Saves().SaveCount(), 1);
  EXPECT_FALSE(TheStock().stockState) << "the stock image goes with the first draw";
  EXPECT_TRUE(TheStock().refreshImage->ActiveSelf());
}

// The stock starts with 24 cards, so eight draws of three use it up exactly and the ninth tap
// finds it empty.
TEST_F(StockTest, EightDrawsEmptyTheStockAndTheNinthTapTurnsTheWasteBackInDrawingOrder) {
  const std::vector<std::string> stockOrder = Names(StockPile());
  for (int tap = 1; tap <= 8; ++tap)
    TapStockAndSettle();
  EXPECT_EQ(StockPile().ChildCount(), 0);
  EXPECT_EQ(Names(WastePile()), stockOrder);
  EXPECT_EQ(Stats().moves(), 8);

  TapStockAndSettle();
  EXPECT_EQ(Stats().moves(), 8) << "turning the waste over is no move";
  EXPECT_EQ(WastePile().ChildCount(), 0);
  EXPECT_EQ(Names(StockPile()), stockOrder) << "the card drawn first is drawn first again";
  for (const Node* node : StockPile().Children()) {
    EXPECT_TRUE(node->GetComponent<Card>()->isReversed()) << node->name;
    EXPECT_EQ(node->localPosition, Vec3{}) << node->name;
  }
  EXPECT_EQ(RecycleTexts(), (std::pair<std::string, std::string>{"2 free", "Draws"}));
  EXPECT_EQ(Saves().SaveCount(), 9) << "the turning over can be undone like a draw";

  // Drawing once more shows that the restored order is also the order the draw follows, not just
  // the order of the children.
  TapStockAndSettle();
  EXPECT_EQ(Names(WastePile()),
            (std::vector<std::string>{stockOrder.begin(), stockOrder.begin() + 3}));
}

// A short draw still counts as one move, and the turning over after it adds none, so the count
// stays at 1.
TEST_F(StockTest, ADrawOfThreeFromTwoCardsDrawsBothAndTheNextTapTurnsTheWasteOver) {
  KeepInStock(2);
  TapStockAndSettle();
  EXPECT_EQ(Names(WastePile()), (std::vector<std::string>{"hearts_Four", "hearts_Five"}));
  EXPECT_EQ(StockPile().ChildCount(), 0);
  EXPECT_EQ(Stats().moves(), 1);

  TapStockAndSettle();
  EXPECT_EQ(Names(StockPile()), (std::vector<std::string>{"hearts_Four", "hearts_Five"}));
  EXPECT_EQ(Stats().moves(), 1);
}

TEST_F(StockTest, ACardFlownToTheStockBecomesItsNextCardFaceDown) {
  TapStockAndSettle();
  Card& six = Named("hearts_Six");
  // The destination has to be set before MoveCard starts the flight. The card is the top of the
  // waste here, and the stock grows from 21 to 22 when it lands.
  six.SetReturnPoint(&StockPile(), {});
  six.MoveCard(0.17f);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(StockPile().Child(0), &six.GetNode());
  EXPECT_TRUE(six.isReversed());
  EXPECT_FALSE(six.canvasGroup->receivesInput);
  EXPECT_EQ(StockPile().ChildCount(), 22);
}

// What the fourth turning over costs, by the displayed total before it.
struct PenaltyCase {
  const char* name;
  // Written to finalscore after the fourth draw, just before the waste is turned over for the
  // fourth time.
  int totalBefore;
  int totalAfter;
};

class RecyclePenaltyTest : public StockTest, public testing::WithParamInterface<PenaltyCase> {};

// Each pass is two taps, one that draws all three cards and one that turns them back. The labels
// announce the next turning over, so the price of 20 already shows after the third, which was
// itself free.
TEST_P(RecyclePenaltyTest, TheFirstThreeTurningsOverAreFreeAndLaterOnesCostTwentyOverTwenty) {
  KeepInStock(3);
  // A total of 100 could pay the penalty, so a charge made too early would show up in score during
  // the first three passes.
  Stats().finalscore = 100;
  const std::vector<std::pair<std::string, std::string>> texts{
      {"2 free", "Draws"}, {"1 free", "Draw"}, {"20", "points"}, {"20", "points"}};
  for (std::size_t pass = 0; pass < texts.size(); ++pass) {
    TapStockAndSettle();
    ASSERT_EQ(WastePile().ChildCount(), 3);
    if (pass == 3)
      Stats().finalscore = GetParam().totalBefore;
    TapStockAndSettle();
    ASSERT_EQ(StockPile().ChildCount(), 3) << "turning over " << pass + 1;
    EXPECT_EQ(RecycleTexts(), texts[pass]) << "turning over " << pass + 1;
    if (pass < 3) {
      EXPECT_EQ(Stats().score, 0) << "turning over " << pass + 1;
    }
  }
  // With 100 before and 80 after, score must be -20; with 20 before, nothing is taken and score
  // stays 0.
  EXPECT_EQ(Stats().score, GetParam().totalAfter - GetParam().totalBefore);
  loop.RunFor(2);  // the displayed total takes the amount when its floating label arrives
  EXPECT_EQ(Stats().finalscore, GetParam().totalAfter);
  EXPECT_EQ(Stats().moves(), 4);
}

// 21 is the smallest total that pays, leaving 1. Exactly 20 is left alone, which pins the
// comparison as strictly greater than twenty.
INSTANTIATE_TEST_SUITE_P(
    Totals, RecyclePenaltyTest,
    testing::Values(PenaltyCase{"Hundred", 100, 80}, PenaltyCase{"TwentyOne", 21, 1},
                    PenaltyCase{"Twenty", 20, 20}, PenaltyCase{"Nothing", 0, 0}),
    [](const testing::TestParamInfo<PenaltyCase>& info) { return info.param.name; });

// Vegas scoring limits the passes through the stock.
struct VegasCase {
  const char* name;
  bool drawThree;
  int recyclings;  // allowed before a tap on the empty stock is refused
};

class VegasStockTest : public StockTest, public testing::WithParamInterface<VegasCase> {
 protected:
  // Scoring type and draw mode are set before NewGame so that the deal starts under them. The
  // stock is trimmed last, since a new deal would fill it again.
  void SetUp() override {
    StockTest::SetUp();
    Stats().ChangeScoringType(ScoreType::vegas);
    Stats().isDraw3 = GetParam().drawThree;
    Board().NewGame();
    ASSERT_TRUE(SettleDeal());
    KeepInStock(3);
  }
  // Takes one tap when drawing three and three taps when drawing one, as the stock holds three
  // cards.
  void DrawAll() {
    while (StockPile().ChildCount() > 0)
      TapStockAndSettle();
  }
};

// With drawThree the loop turns the waste over twice before the refusal. With single draws it does
// not run at all, so the very first tap on the empty stock is refused.
TEST_P(VegasStockTest, TheTapAfterTheLastAllowedTurningOverIsRefused) {
  const std::vector<std::string> kept = Names(StockPile());
  for (int pass = 0; pass < GetParam().recyclings; ++pass) {
    DrawAll();
    const int moves = Stats().moves();
    TapStockAndSettle();
    EXPECT_EQ(Names(StockPile()), kept) << "turning over " << pass + 1;
    EXPECT_EQ(Stats().moves(), moves);
  }
  DrawAll();
  const int moves = Stats().moves();
  const int saves = Saves().SaveCount();
  // Cleared so that the message found below can only come from the refused tap.
  log.Clear();

  TapStockAndSettle();
  EXPECT_TRUE(log.Contains("Restarts Stock"));
  EXPECT_EQ(StockPile().ChildCount(), 0);
  EXPECT_EQ(Names(WastePile()), kept);
  EXPECT_EQ(Stats().moves(), moves);
  EXPECT_EQ(Saves().SaveCount(), saves) << "the refused tap leaves no snapshot";
  EXPECT_EQ(TheStock().stockLimit, 0);
  EXPECT_FALSE(TheStock().refreshImage->ActiveSelf());
  EXPECT_EQ(ActionText(Queue().GetFirstActionName()), "") << "the queue is free again";
}

INSTANTIATE_TEST_SUITE_P(Modes, VegasStockTest,
                         testing::Values(VegasCase{"DrawThree", true, 2},
                                         VegasCase{"DrawOne", false, 0}),
                         [](const testing::TestParamInfo<VegasCase>& info) {
                           return info.param.name;
                         });

TEST_F(StockTest, TheWasteFansItsTopThreeAndOnlyTheTopCardTakesInput) {
  TapStockAndSettle();
  TapStockAndSettle();
  const Node& waste = WastePile();
  ASSERT_EQ(waste.ChildCount(), 6);
  // Six cards lie in the waste: the lower four share -100, and the last two step by 50 to end at
  // 0.
  const std::vector<float> fan{-100, -100, -100, -100, -50, 0};
  for (int k = 0; k < 6; ++k) {
    const Node& node = *waste.Child(k);
    EXPECT_FLOAT_EQ(node.localPosition.x, fan[static_cast<std::size_t>(k)]) << node.name;
    EXPECT_EQ(node.GetComponent<Card>()->canvasGroup->receivesInput, k == 5) << node.name;
  }
  // The strip of the second card left of the top one: a tap there reaches no card.
  const Vec2 strip = waste.Child(4)->Position().xy() - Vec2{waste.Child(4)->Size().x / 2 - 20, 0};
  // The hit may be a node inside a card, so its parents are checked too, up to the root.
  for (const Node* hit = engine.input.HitTest(strip); hit != nullptr; hit = hit->Parent())
    EXPECT_EQ(hit->GetComponent<Card>(), nullptr) << hit->name;
  Tap(strip);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(waste.ChildCount(), 6);
}

}  // namespace
