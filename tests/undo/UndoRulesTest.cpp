// When an undo may run and what it restores: one undo per move, nothing to undo, undos that wait
// in the animation queue, and the history that a move leaves or does not leave.
#include <string>
#include <vector>

#include "tests/undo/UndoFixture.h"

using UndoRulesTest = UndoTest;

TEST_F(UndoRulesTest, OneUndoPerMoveAndTheNextMoveIsTheOneThatIsUndoneNext) {
  Run("drag diamonds_Ace Foundation0\nsettle");
  const BoardLook afterAce = Now();
  Run("drag spades_Six Tableau0\nsettle");
  ASSERT_EQ(Saves().SaveCount(), 2);

  Run("button undo\nsettle");
  ASSERT_EQ(Now(), afterAce);
  EXPECT_TRUE(Saves().hasUndone);
  EXPECT_FALSE(UndoButton().GetComponent<platform::Button>()->interactable);
  // The control is off: a tap reaches nothing, not even the refusal.
  Run("button undo\nsettle");
  EXPECT_EQ(Now(), afterAce);
  EXPECT_EQ(Log().Count("You can only undo once."), 0);
  EXPECT_EQ(Saves().SaveCount(), 1) << "the older snapshot stays";

  Run("tap-stock\nsettle");
  EXPECT_FALSE(Saves().hasUndone);
  EXPECT_TRUE(UndoButton().GetComponent<platform::Button>()->interactable);
  Run("button undo\nsettle");
  EXPECT_EQ(Now(), afterAce) << "the draw is undone, not the Ace";
  EXPECT_EQ(Saves().SaveCount(), 1);
}

TEST_F(UndoRulesTest, RightAfterTheDealThereIsNothingToUndo) {
  const BoardLook dealt = Now();
  Run("button undo");
  EXPECT_TRUE(Log().Contains("No moves to undo"));
  EXPECT_EQ(Queue().animationStatus, AnimationStatus::none);
  EXPECT_EQ(ActionText(Queue().lastRunAnimation), "");
  EXPECT_FALSE(Saves().hasUndone);
  Run("frames 1");
  EXPECT_TRUE(UndoButton().GetComponent<platform::Button>()->interactable);
  EXPECT_EQ(Now(), dealt);
}

TEST_F(UndoRulesTest, UndosTappedWhileADrawFliesWaitTheFirstRewindsTheSecondIsRefused) {
  const BoardLook before = Now();
  Run("tap-stock\nbutton undo\nbutton undo");
  ASSERT_GT(CardsInFlight(), 0);
  ASSERT_EQ(Queue().actionQueue.size(), 2u);

  // The undo starts only once every drawn card has landed on the waste.
  std::size_t landedBefore = 0;
  for (int frame = 0; frame < 120 && ActionText(Queue().lastRunAnimation) != "Undo"; ++frame) {
    landedBefore = Names("Waste").size();
    Frames(1);
  }
  ASSERT_EQ(ActionText(Queue().lastRunAnimation), "Undo");
  EXPECT_EQ(landedBefore, 3u);

  Run("settle");
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(Log().Count("You can only undo once."), 1);
  EXPECT_TRUE(Queue().actionQueue.empty());
  EXPECT_EQ(ActionText(Queue().lastRunAnimation), "") << "the refused undo released the queue";
  // Nothing holds the cards: a drag goes through at once.
  Run("drag diamonds_Ace Foundation0\nsettle");
  EXPECT_EQ(Names("Foundation0"), std::vector<std::string>{"diamonds_Ace"});
}

TEST_F(UndoRulesTest, ACardDroppedBackWhereItCameFromLeavesNoSnapshot) {
  const BoardLook dealt = Now();
  Run("drag diamonds_Ace Foundation0\nsettle");
  Run("drag spades_Six nowhere\nsettle");
  ASSERT_EQ(Saves().SaveCount(), 1);
  Run("button undo\nsettle");
  EXPECT_EQ(Now(), dealt) << "the Ace's move is the one undone";
}

TEST_F(UndoRulesTest, ACardMetTwiceInTheCardSetKeepsItsFirstEntry) {
  // The board's set with the Ace twice, in place of the stock's last card, which nothing moves.
  std::vector<Node*> set = BoardManager::instance()->cardsPool;
  Node* ace = &Named("diamonds_Ace").GetNode();
  std::erase(set, ace);
  set.pop_back();
  set.insert(set.begin(), {ace, ace});
  Saves().SetGameCardsSet(set);
  const BoardLook before = Now();
  Run("drag diamonds_Ace Foundation0\nsettle\nbutton undo\nsettle");
  EXPECT_EQ(Log().Count("Dictionary has already key diamonds_Ace"), 1);
  EXPECT_EQ(Now(), before);
}

TEST_F(UndoRulesTest, AnUndoTappedWhileADroppedCardStillFliesPutsItBack) {
  // The dropped card's flight holds the queue, so the undo waits for it to land and then takes
  // the move back: for a single card and for one carrying another.
  for (const char* setup : {"", "drag spades_Six Tableau0\nsettle\n"}) {
    SCOPED_TRACE(setup);
    Deal();
    Run(setup);
    const BoardLook before = Now();
    Run("drag hearts_Seven Tableau6\nbutton undo");
    ASSERT_EQ(Queue().actionQueue.size(), 1u);
    Run("settle");
    EXPECT_EQ(Now(), before);
  }
}

TEST_F(UndoRulesTest, AnUndoTappedDuringADealTakesNoMoveBack) {
  // Every deal holds the animation queue, so the tap waits for its end and then finds the new
  // game's history empty; the last game's snapshots are gone.
  Start();
  Run("frames 40\nbutton undo");
  ASSERT_EQ(Queue().actionQueue.size(), 1u);
  Run("wait 2");
  EXPECT_TRUE(Queue().actionQueue.empty()) << "the undo ran when the deal ended";
  EXPECT_EQ(Log().Count("No moves to undo"), 1);
  Run("tap-stock\nsettle");
  EXPECT_EQ(Names("Waste").size(), 3u);
  EXPECT_EQ(Stats().moves(), 1);
  EXPECT_EQ(Log().Count("No moves to undo"), 1);

  Deal();
  Run("drag diamonds_Ace Foundation0\nsettle\nbutton replay\nsettle");
  const BoardLook newDeal = Now();
  Deal();
  Run("drag diamonds_Ace Foundation0\nsettle\nbutton replay\nframes 10\nbutton undo");
  EXPECT_EQ(Queue().actionQueue.size(), 1u) << "the replayed deal holds the queue too";
  Run("settle");
  EXPECT_EQ(Log().Count("No moves to undo"), 1);
  EXPECT_EQ(Now(), newDeal);
}
