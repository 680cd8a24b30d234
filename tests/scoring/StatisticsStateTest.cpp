/*
 * Checks the match statistics on a dealt board: their opening values, what a new deal resets, and
 * how the scoring settings react. The first test moves the Vegas debt and the move count off their
 * opening values before replaying, so the second round of checks proves a reset.
 */
#include "tests/scoring/ScoringFixture.h"

namespace {

// The numbers a match starts with, and those a new deal in the same scene starts again.
TEST_F(ScoringTest, AMatchStartsWithDrawThreeNormalScoringAndAVegasDebtOf52) {
  EXPECT_TRUE(Stats().isDraw3);
  EXPECT_EQ(Stats().scoreType, ScoreType::normal);
  EXPECT_EQ(Stats().GetStringScoreType(), "normal");
  EXPECT_EQ(Stats().vegasScore, -52);
  EXPECT_EQ(Stats().score, 0);
  EXPECT_EQ(Stats().moves(), 0);
  EXPECT_EQ(Stats().movesText->text, "moves: 0");
  EXPECT_EQ(Shown(), "0");
  EXPECT_TRUE(Stats().timeRun);

  TapStock();
  ASSERT_TRUE(Settle());
  Put(Hearts(1), FoundationPile(0));
  Put(Hearts(2), FoundationPile(0));
  Empty(Column(0));
  Put(Spades(3), Column(0));
  ASSERT_TRUE(Settle());
  // Taking the two back off the foundation costs 5, from -52 to -57. The stock tap and this drag
  // make the two moves; cards set down with Put count for neither.
  DragAndDrop(Named(Hearts(2)), DropPoint(Column(0)));
  EXPECT_EQ(Stats().vegasScore, -57);
  EXPECT_EQ(Stats().moves(), 2);
  EXPECT_EQ(Stats().movesText->text, "moves: 2");
  // With the clock stopped here, timeRun being true after Replay shows that the new deal restarted
  // it.
  Stats().StopTime();

  Board().Replay();
  EXPECT_EQ(Stats().vegasScore, -52);
  EXPECT_EQ(Stats().score, 0);
  EXPECT_EQ(Stats().movesText->text, "moves: 0");
  EXPECT_TRUE(Stats().timeRun);
  EXPECT_FLOAT_EQ(Stats().GetGameTime(), 0);
  EXPECT_TRUE(Stats().isDraw3);
}

TEST_F(ScoringTest, TheScoringTogglesSwitchOnlyWhenTurnedOn) {
  Stats().OnVegasScoreToggleSetting(false);
  EXPECT_FALSE(Stats().IsVegasGame());
  Stats().OnVegasScoreToggleSetting(true);
  EXPECT_TRUE(Stats().IsVegasGame());
  EXPECT_EQ(Stats().GetStringScoreType(), "vegas");
  Stats().OnNormalScoreToggleSetting(false);
  EXPECT_TRUE(Stats().IsVegasGame());
  Stats().OnNormalScoreToggleSetting(true);
  EXPECT_EQ(Stats().scoreType, ScoreType::normal);
  Stats().OnDraw3ToggleSetting(false);
  EXPECT_TRUE(Stats().isDraw3);
  Stats().ChangeScoringType(ScoreType::none);
  EXPECT_EQ(Stats().GetStringScoreType(), "none");
}

}  // namespace
