#include <algorithm>
#include <string>
#include <vector>

#include "tests/scoring/ScoringFixture.h"

using namespace platform;

namespace {

constexpr double kFine = 1.0 / 240;

class ScoreLabelTest : public ScoringTest {
 protected:
  HeadlessLoop fine{engine, kFine};

  void TapStockAndSettle() {
    TapStock();
    ASSERT_TRUE(Settle());
  }
};

// An Ace from the waste earns 140: the label drops below the foundation, rises above it with an
// overshoot while fading in, flies to the score panel, and only then does the shown total count.
TEST_F(ScoreLabelTest, TheLabelRisesFliesToThePanelAndThenTheShownTotalCounts) {
  Put(Hearts(1), WastePile());
  ASSERT_TRUE(Settle());
  const Vec3 origin = InLabelSpace(FoundationPile(0).Position());
  const Vec2 drop = DropPoint(FoundationPile(0));
  DragTo(PointOn(Named(Hearts(1))), drop);
  engine.input.PointerUp(drop);
  fine.Step();
  const double scored = engine.time.time;
  EXPECT_EQ(Stats().score, 140);
  ASSERT_EQ(Labels().size(), 1u);
  Node& label = *Labels().front();
  EXPECT_EQ(TextOf(label).text, "+140");
  EXPECT_EQ(AlphaOf(label), 0);

  StepUntil([&] { return label.localPosition.y < origin.y - 144; }, fine);
  EXPECT_NEAR(label.localPosition.x, origin.x, 0.01f);
  EXPECT_NEAR(label.localPosition.y, origin.y - 145, 0.01f) << "it drops at once";
  EXPECT_EQ(AlphaOf(label), 0);

  float highest = label.localPosition.y;
  const double risen = StepUntil(
      [&] {
        highest = std::max(highest, label.localPosition.y);
        return AlphaOf(label) == 1;
      },
      fine);
  EXPECT_NEAR(risen - scored, 0.51, 3 * kFine);
  EXPECT_NEAR(label.localPosition.y, origin.y + 100, 0.01f);
  EXPECT_GT(highest, origin.y + 110) << "the rise overshoots before it settles";
  EXPECT_EQ(Stats().finalscore, 0);
  EXPECT_EQ(Shown(), "0");

  const double landed = StepUntil([&] { return Stats().finalscore != 0; }, fine);
  EXPECT_EQ(Stats().finalscore, 140);
  EXPECT_NEAR(landed - scored, 0.91, 4 * kFine);
  const Vec3 panel = Stats().scorepanel->Position();
  EXPECT_NEAR(label.Position().x, panel.x, 0.01f);
  EXPECT_NEAR(label.Position().y, panel.y, 0.01f);

  // The count eases out: well past the middle at half its time.
  fine.Step(static_cast<int>(0.25 / kFine));
  const int halfway = std::stoi(Shown());
  EXPECT_GT(halfway, 100);
  EXPECT_LT(halfway, 140);
  EXPECT_LT(AlphaOf(label), 1) << "the label fades meanwhile";

  const double gone = StepUntil([&] { return Labels().empty(); }, fine);
  EXPECT_NEAR(gone - landed, 0.3, 3 * kFine);
  const double counted = StepUntil([&] { return Shown() == "140"; }, fine);
  EXPECT_NEAR(counted - landed, 0.5, 3 * kFine);
}

// A card taken off a column to a foundation, uncovering a face-down card, scores twice in one
// frame; both labels fly and the shown total ends on both amounts.
TEST_F(ScoreLabelTest, TwoScoresInOneFrameShowTwoLabelsAndBothReachTheTotal) {
  Put(Hearts(1), FoundationPile(0));
  Empty(Column(0));
  Put(Clubs(9), Column(0), false);
  Put(Hearts(2), Column(0));
  ASSERT_TRUE(Settle());

  DragAndDrop(Named(Hearts(2)), DropPoint(FoundationPile(0)));
  std::vector<std::string> texts = LabelTexts();
  std::ranges::sort(texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"+10", "+120"}));
  EXPECT_EQ(Stats().score, 130);

  LetLabelsLand();
  EXPECT_EQ(Stats().finalscore, 130);
  EXPECT_EQ(Shown(), "130");
  EXPECT_TRUE(Labels().empty());
}

// From the fourth turning over of the waste on, a turning over costs 20 while the shown total is
// above 20: points whose label is still in flight do not count yet.
TEST_F(ScoreLabelTest, TheRecyclingPenaltyGoesByTheShownTotalNotTheRunningScore) {
  const std::vector<Node*> stock = StockPile().Children();
  for (std::size_t k = 3; k < stock.size(); ++k)
    Park(stock[k]->name);
  Empty(Column(0));
  Put(Hearts(1), Column(0));
  ASSERT_TRUE(Settle());
  for (int pass = 0; pass < 3; ++pass) {
    TapStockAndSettle();
    TapStockAndSettle();  // free
  }
  TapStockAndSettle();
  EXPECT_EQ(Stats().score, 0);

  const Vec2 drop = DropPoint(FoundationPile(0));
  DragTo(PointOn(Named(Hearts(1))), drop);
  Release(drop);
  TapStockAndSettle();  // the fourth, while the +130 is in flight
  EXPECT_EQ(WastePile().ChildCount(), 0) << "the waste was turned over";
  EXPECT_EQ(Stats().score, 130) << "nothing to pay with yet";

  LetLabelsLand();
  ASSERT_EQ(Stats().finalscore, 130);
  TapStockAndSettle();
  TapStockAndSettle();  // the fifth
  EXPECT_EQ(Stats().score, 110);
  ASSERT_EQ(Labels().size(), 1u);
  EXPECT_EQ(TextOf(*Labels().front()).text, "-20");
  EXPECT_EQ(TextOf(*Labels().front()).color, Stats().minuscolor);
  LetLabelsLand();
  EXPECT_EQ(Stats().finalscore, 110);
  EXPECT_EQ(Shown(), "110");
}

// A new deal starts the shown total again with the score, and a label of the abandoned deal
// still in flight counts nothing.
TEST_F(ScoreLabelTest, ANewGameRestartsTheShownTotalAndDropsTheLabelsInFlight) {
  Put(Hearts(1), WastePile());
  ASSERT_TRUE(Settle());
  DragAndDrop(Named(Hearts(1)), DropPoint(FoundationPile(0)));
  LetLabelsLand();
  ASSERT_EQ(Shown(), "140");

  Put(Hearts(2), WastePile());
  ASSERT_TRUE(Settle());
  DragAndDrop(Named(Hearts(2)), DropPoint(FoundationPile(0)));
  ASSERT_EQ(Labels().size(), 1u);
  Board().NewGame();
  EXPECT_EQ(Stats().score, 0);
  EXPECT_EQ(Stats().finalscore, 0);
  EXPECT_EQ(Shown(), "0");
  ASSERT_TRUE(SettleDeal());
  LetLabelsLand();
  EXPECT_EQ(Stats().finalscore, 0);
  EXPECT_EQ(Shown(), "0");
  EXPECT_TRUE(Labels().empty());
}

// A scene without the label's parts still gets every point onto the shown total, at once.
TEST_F(ScoreLabelTest, WithoutALabelToShowThePointsReachTheTotalAtOnce) {
  Stats().CanvasObject = nullptr;
  Stats().AddScore(50, &FoundationPile(0), {});
  EXPECT_EQ(Stats().finalscore, 50);
  EXPECT_TRUE(log.Contains("No score label for 50"));
  loop.RunFor(0.6);
  EXPECT_EQ(Shown(), "50");

  Stats().scoreText->text = "fifty";
  Stats().AddScore(-20, nullptr, {});
  EXPECT_EQ(Stats().finalscore, 30);
  EXPECT_TRUE(
      log.Contains("The score text \"fifty\" is no integer; the total 30 is not counted up"));
}

}  // namespace
