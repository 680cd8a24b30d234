// An undo puts the board back exactly as it was before the last move, for every kind of move.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "tests/undo/UndoFixture.h"

// Each test compares two BoardLooks taken with the board settled: Now() reads only the cards
// inside piles, so one still in flight would be missing.
class UndoMovesTest : public UndoTest {
 protected:
  // A score label showing the amount, made where the node is.
  bool LabelAt(std::string_view amount, const Node& node) const {
    // Only x is compared, to within one unit, because the label rises and its y changes.
    for (const Node* root : Engine().scenes.ActiveScene()->Roots()) {
      for (const platform::Text* text : root->GetComponentsInChildren<platform::Text>()) {
        if (text->text == amount && std::abs(text->GetNode().Position().x - node.Position().x) < 1)
          return true;
      }
    }
    return false;
  }

  // Runs at least one frame before asking, so a condition that already holds gives 1. After 120
  // frames it gives -1, which fails a caller's lower bound instead of looping on.
  int FramesUntil(const std::function<bool()>& done) {
    for (int frame = 1; frame <= 120; ++frame) {
      Frames(1);
      if (done())
        return frame;
    }
    return -1;
  }
};

TEST_F(UndoMovesTest, AnAceSentToAFoundationComesBackAndTheCardItUncoveredTurnsDownAgain) {
  // By drag and by tap: a tap-to-move flight is the same move.
  for (const char* move : {"drag diamonds_Ace Foundation0", "tap diamonds_Ace"}) {
    SCOPED_TRACE(move);
    // The second pass needs its own deal: the log, the score and the snapshot count checked below
    // must start afresh.
    Deal();
    const BoardLook before = Now();
    Run(std::string(move) + "\nsettle");
    ASSERT_EQ(Names("Tableau1"), std::vector<std::string>{"spades_Two"});
    ASSERT_FALSE(Named("spades_Two").isReversed());
    // 130 for the Ace, 10 for the card it uncovered.
    ASSERT_EQ(Stats().score, before.score + 140);
    ASSERT_EQ(Stats().moves(), before.moves + 1);

    const std::size_t haptics = Engine().haptics.Played().size();
    // No settle here, because Undo() sets the score, moves and history at once, while the card has
    // yet to fly.
    Run("button undo");
    EXPECT_TRUE(Log().Contains("Last Save Score IS 0"));
    EXPECT_EQ(Stats().score, before.score) << "the score goes back at once";
    // AddScore gets the snapshot's score minus the present one: 0 - 140 = -140.
    EXPECT_TRUE(LabelAt("-140", UndoButton())) << "the difference rises from the undo button";
    EXPECT_EQ(Engine().haptics.Played().size(), haptics + 1);
    EXPECT_EQ(Stats().moves(), before.moves);
    EXPECT_EQ(Saves().SaveCount(), 0);
    EXPECT_TRUE(Saves().hasUndone);
    // The uncovered card turns over in 0.125 s: face up a few frames in, face down by then.
    Card& uncovered = Named("spades_Two");
    Frames(3);
    EXPECT_FALSE(uncovered.isReversed());
    // At 60 frames a second, 3 frames are 0.05 s and 8 are about 0.133 s, just past the end of the
    // turn.
    Frames(5);
    EXPECT_TRUE(uncovered.isReversed());

    Run("settle");
    EXPECT_EQ(Now(), before);
    // The rewind must give the queue back when it ends, or later actions would keep waiting.
    EXPECT_EQ(Queue().animationStatus, AnimationStatus::none);
    EXPECT_EQ(ActionText(Queue().lastRunAnimation), "");
  }
}

TEST_F(UndoMovesTest, ACardTakenBackFromAFoundationReturnsWithItsPointsAndVegasPoints) {
  Run("drag diamonds_Ace Foundation0\nsettle");
  // Taken with the Ace already home, so the undo has to add points: 140 falls to 10 and must
  // return to 140.
  const BoardLook before = Now();
  Run("drag diamonds_Ace Tableau1\nsettle");
  ASSERT_EQ(Names("Tableau1"), (std::vector<std::string>{"spades_Two", "diamonds_Ace"}));
  ASSERT_EQ(Stats().score, before.score - 130);
  ASSERT_EQ(Stats().vegasScore, before.vegasScore - 5);

  Run("button undo\nsettle");
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(Names("Foundation0"), std::vector<std::string>{"diamonds_Ace"});
}

TEST_F(UndoMovesTest, ARunOfThreeFliesBackOnItsLowestCard) {
  Run("drag spades_Six Tableau0\nsettle\ndrag hearts_Five Tableau0\nsettle");
  ASSERT_EQ(Names("Tableau0"),
            (std::vector<std::string>{"hearts_Seven", "spades_Six", "hearts_Five"}));
  const BoardLook before = Now();
  Run("drag hearts_Seven Tableau6\nsettle");
  ASSERT_TRUE(Names("Tableau0").empty());

  Run("button undo");
  // All three cards are bound for Tableau0 with child orders 0, 1 and 2. FilterCardsToAnimate
  // keeps the smallest, so one flight carries them.
  ASSERT_EQ(Saves().filteredCardList.size(), 1u);
  EXPECT_EQ(Saves().filteredCardList[0].GetCard(), &Named("hearts_Seven"));
  // The two cards above it ride on it.
  const Node& lowest = Named("hearts_Seven").GetNode();
  EXPECT_EQ(Named("spades_Six").GetNode().Parent(), &lowest);
  EXPECT_EQ(Named("hearts_Five").GetNode().Parent(), &lowest);
  Run("settle");
  EXPECT_EQ(Now(), before);
  for (const char* name : {"hearts_Seven", "spades_Six", "hearts_Five"}) {
    // The next Save() copies these records, so a stale one would send a later undo to the wrong
    // place.
    const Parametres& recorded = Named(name).lastGoodParametres;
    EXPECT_EQ(recorded.lastParent, &Pile("Tableau0")) << name;
    EXPECT_EQ(recorded.lastChildOrder, Named(name).GetNode().SiblingIndex()) << name;
  }
}

TEST_F(UndoMovesTest, ADrawOfThreeGoesBackFaceDownWithTheFirstDrawnOnTop) {
  // A draw before it, so the waste has a fan to lay out again.
  Run("tap-stock\nsettle");
  const BoardLook before = Now();
  Run("tap-stock\nsettle");
  const std::vector<std::string> waste = Names("Waste");
  ASSERT_EQ(waste.size(), 6u);
  // The first three cards belong to the earlier draw, which this undo must leave alone.
  const std::vector<std::string> drawn(waste.begin() + 3, waste.end());

  Run("button undo");
  Node& stock = Pile("Stock");
  // The earlier draw left 24 - 3 = 21 cards, so this holds only when all three are back.
  auto landed = [&] { return BoardProbe::CardsOf(stock).size() == 21u; };
  // They fly for 0.25 s: 15 frames.
  const int frames = FramesUntil(landed);
  EXPECT_GE(frames, 15);
  EXPECT_LE(frames, 16);
  EXPECT_EQ(Queue().animationStatus, AnimationStatus::inProgress)
      << "the queue waits for the waste's new layout";
  // Cards bound for the stock are launched in reverse, so the one drawn first lands last, in front
  // of the others.
  EXPECT_EQ(Names("Stock").front(), drawn.front()) << "the card drawn first is drawn next again";
  for (const std::string& name : drawn)
    EXPECT_TRUE(Named(name).isReversed()) << name;

  Run("settle");
  EXPECT_EQ(Now(), before);
}

TEST_F(UndoMovesTest, ARecyclingPutsTheWasteBackFaceUpWithItsPassBack) {
  // Eight draws of three empty the 24-card stock, so the ninth tap recycles the waste.
  for (int draw = 0; draw < 8; ++draw)
    Run("tap-stock\nsettle");
  ASSERT_TRUE(Names("Stock").empty());
  const BoardLook before = Now();
  Run("tap-stock\nsettle");
  ASSERT_EQ(Names("Stock").size(), 24u);
  ASSERT_EQ(TheStock().stockLimit, before.stockLimit - 1);

  Run("button undo\nsettle");
  EXPECT_EQ(Now(), before);
  // Eight draws and the recycling saved nine snapshots, and the undo took off only the newest.
  EXPECT_EQ(Saves().SaveCount(), 8);
}
