// Whatever the player does while cards are still moving, the board comes to rest legal, idle and
// open: each case is a short game once found by random play in which the board wedged or broke a
// rule.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/BoardProbe.h"
#include "app/ScenarioRunner.h"
#include "board/Card.h"
#include "tests/board/BoardAtRest.h"

namespace {

// Plays scripted card games without a window and checks the board they leave behind. Play feeds
// command lines to a ScenarioRunner, which keeps its game between calls, so a test can stop,
// inspect the board and carry on with another script. ComesToRest adds the waiting and the full
// set of checks after a script that ends in mid-move; the other tests call the checks they need
// themselves. NothingPending and ScoreShown read singletons rather than the engine alone, so each
// test keeps just one runner alive at a time.
struct Game {
  // Names the failure the game once ended in, not the result expected now; it is used only in the
  // trace.
  const char* what;
  // A script names cards and raw screen points, so it only makes sense with the seed it was
  // recorded for.
  std::uint64_t seed;
  // One command per line. The compiler joins neighbouring literals, so each piece needs its
  // closing \n: without it "frames 5" and "drag ..." would become one line.
  const char* script;
};

// A nonzero result from RunScript becomes a failure carrying the runner's own error text, so a
// command that could not run shows up in the test output.
testing::AssertionResult Play(ScenarioRunner& runner, const std::string& script) {
  std::istringstream lines(script);
  if (runner.RunScript(lines) != 0)
    return testing::AssertionFailure() << runner.Error();
  return testing::AssertionSuccess();
}

// Stops at the first failed check, and the order matters: CardsAtRest dereferences every pile,
// which LegalPosition has by then found to exist.
testing::AssertionResult ComesToRest(ScenarioRunner& runner) {
  if (testing::AssertionResult ok = Play(runner, "wait 30\nsettle\n"); !ok)
    return ok;
  if (testing::AssertionResult ok = LegalPosition(runner.GetEngine()); !ok)
    return ok;
  // Comes after the long wait, so a board that is still busy or locked here is stuck rather than
  // slow.
  if (testing::AssertionResult ok = NothingPending(runner.GetEngine()); !ok)
    return ok;
  // Being at rest does not cover score labels still in flight; without this pause ScoreShown could
  // read finalscore before it has caught up with score.
  if (testing::AssertionResult ok = Play(runner, "wait 1.5\n"); !ok)
    return ok;
  // Allows for tween leftovers: a card turned 359.7 degrees counts as 0.3 off, under the half
  // degree permitted, while a scale of 1.01 fails.
  if (testing::AssertionResult ok = CardsAtRest(runner.GetEngine()); !ok)
    return ok;
  return ScoreShown();
}

TEST(ActionsWhileCardsMoveTest, EveryGameComesToRestLegalIdleAndOpen) {
  // The frames and step counts are part of each case, since they decide how far a card has flown
  // when the next action arrives. In the first game a single step of 0.1 separates the undo from
  // the hint. Rounding or merging them would play a different game.
  const Game games[] = {
      {"a hint's card lost in flight", 1,
       "settle\nkey h\ntap-stock\nkey ctrl+z\nstep 0.1\nbutton hint\n"},
      {"the stock and the taps stop working", 914379,
       "settle\ntap-stock\nsettle\ndown 387,110\nmove 305,0\nup 305,0\nframes 5\n"
       "drag diamonds_Queen Foundation3\nbutton undo\n"},
      {"two Aces on one foundation", 1004217,
       "settle\ntap-stock\nframes 17\ntap hearts_Ace\nframes 20\ndown 387,110\nmove 334,54\n"
       "up 334,54\nframes 6\ndrag hearts_Ace Tableau6\ntap diamonds_Ace\n"},
      {"the board stays dimmed and locked", 914193,
       "settle\ntap-stock\ntap-stock\ntap-stock\ntap-stock\ntap-stock\nsettle\ntap-stock\n"
       "frames 19\ndrag clubs_King Foundation0\nbutton hint\nbutton undo\n"},
      {"a card sent back ends the hint it arrived in", 1000048,
       "settle\ndrag diamonds_Ace Foundation3\ndrag clubs_Queen Foundation2\nframes 2\n"
       "button hint\nframes 5\ndown 999,110\nframes 3\nmove 956,0\nframes 1\nbutton undo\n"
       "up 956,0\n"},
      {"a carried card picked up from a flying run", 1000592,
       "settle\ndrag diamonds_Ten Tableau1\nframes 8\ndrag clubs_Nine Tableau1\nsettle\n"
       "drag spades_Jack Tableau4\nframes 3\ntap spades_Three\nframes 2\ndown 272,472\n"
       "move 503,278\nup 503,278\n"},
      {"a refused tap shakes the card the next action lifts", 1001021,
       "settle\ntap-stock\nframes 24\ndown 234,384\nmove 22,368\nup 22,368\ntap-stock\n"
       "tap-stock\nframes 10\ntap hearts_Eight\nbutton hint\n"},
      {"a tap while the dropped card still flies", 1005977,
       "settle\ntap-stock\ntap-stock\ntap-stock\ntap-stock\ntap-stock\ntap-stock\ntap-stock\n"
       "tap-stock\ntap-stock\ntap-stock\ntap-stock\ntap-stock\ntap-stock\ntap-stock\nsettle\n"
       "drag hearts_Ace Foundation0\nframes 2\ntap clubs_Ace\n"},
      {"a press on the pile a card is about to land on", 1006984,
       "settle\ndrag hearts_Ace Foundation2\nsettle\ntap-stock\nframes 3\ntap hearts_Two\n"
       "frames 13\ndown 846,110\nframes 3\nmove 999,289\nup 999,289\n"},
      {"an undo during the shake of a refused tap", 1018341,
       "settle\ndrag hearts_Queen Tableau1\ndrag clubs_Seven 274,1740\nframes 7\n"
       "drag clubs_King Tableau0\nframes 16\ntap clubs_King\nbutton undo\n"},
      {"a recycling while a drag has put a drop helper on the waste", 1002343,
       "settle\ntap-stock\ntap-stock\ntap-stock\ntap-stock\ntap-stock\ntap-stock\ntap-stock\n"
       "key space\nsettle\ndrag diamonds_Ten Tableau6\nframes 3\ntap-stock\nframes 6\n"
       "drag diamonds_King Tableau5\n"},
      {"a replay in the middle of a draw's turn", 1000029, "settle\ntap-stock\nbutton replay\n"},
      {"a long frame in which a rewound card lands and turns", 1000011,
       "settle\ntap-stock\nframes 3\nbutton undo\nframes 13\nstep 0.282\n"},
      {"a long frame after a draw undone and drawn again", 1012433,
       "settle\ntap-stock\nkey ctrl+z\nframes 15\ntap-stock\nstep 0.324\n"},
      {"a draw that waits for a drag's landing", 1008210,
       "settle\ntap-stock\ntap-stock\nwait 1.5\ndrag spades_Queen Tableau4\nframes 8\n"
       "tap-stock\ndrag spades_Six Tableau2\n"},
      {"a tap whose card's turn starts inside the end of a rewind", 1001548,
       "settle\ndrag spades_Ace Foundation2\nframes 12\nbutton undo\nframes 11\n"
       "tap spades_Ace\ntap-stock\nkey ctrl+z\n"},
      // Once found with two new deals during the deal; a match re-deals only its own cards now.
      {"an undo waiting while a card is in the player's hand", 1000008,
       "frames 1\nbutton replay\nframes 14\nbutton replay\nsettle\n"
       "drag hearts_Ace Foundation0\ndrag diamonds_Jack Tableau1\nframes 8\nbutton undo\n"
       "drag spades_Ace Foundation1\n"},
      {"a drag begun while the card it exposed still turns", 1016322,
       "settle\ndrag hearts_Ace Foundation0\ndrag clubs_Four Foundation3\nframes 3\n"
       "drag diamonds_Ace Foundation2\ndrag diamonds_Ace Foundation2\nframes 17\n"
       "drag diamonds_Two Foundation2\ndrag clubs_Four Tableau6\nframes 4\ntap-stock\n"
       "tap-stock\nframes 23\ntap clubs_King\nframes 23\nstep 0.178\nframes 11\n"
       "tap-stock\nframes 5\ndrag clubs_Six nowhere\ntap-stock\nframes 6\ndown 693,452\n"
       "frames 3\nup 693,452\nframes 2\ndrag diamonds_Three Foundation2\nframes 8\n"
       "step 0.258\nframes 2\ndrag hearts_Six Tableau1\nbutton undo\n"},
      {"a drag begun while a card dropped before it still flies", 9573,
       "settle\ndrag spades_Ten Tableau1\nframes 17\ndrag clubs_Two Tableau0\ntap-stock\n"
       "wait 1.5\ndrag diamonds_Three Tableau2\nframes 16\ntap-stock\nframes 28\n"
       "drag spades_Ace Foundation2\nframes 3\ndrag hearts_Ace Tableau2\ntap-stock\n"
       "tap-stock\nwait 1.5\ntap-stock\nframes 20\ndrag diamonds_Two Tableau4\nframes 8\n"
       "drag clubs_Ace Foundation0\nframes 9\ndrag hearts_Ace Tableau2\nwait 1.5\n"
       "tap hearts_Ace\ndrag clubs_Two Foundation0\nframes 14\ndrag clubs_Two Tableau2\n"
       "drag clubs_Ace Tableau4\nbutton undo\n"},
      {"a carrier landed early while it still shrinks", 1,
       "settle\ndrag hearts_Seven Tableau6\nstep 0.287\ndrag spades_Six Tableau6\nstep 0.196\n"
       "frames 10\ntap clubs_Ace\ndrag clubs_Queen Tableau2\nwait 1.5\n"
       "drag hearts_King Tableau0\ndrag hearts_Five Tableau3\n"},
  };
  for (const Game& game : games) {
    SCOPED_TRACE(std::string(game.what) + ", seed " + std::to_string(game.seed));
    // Declared before the runner that writes to it, so it is destroyed after it.
    std::ostringstream out;
    ScenarioOptions options;
    options.seed = game.seed;
    ScenarioRunner runner(options, out);
    // ASSERT leaves the whole test, so a script that cannot run also skips the games after it. A
    // board that fails the check below is only recorded, and the next game still runs.
    ASSERT_TRUE(Play(runner, game.script));
    EXPECT_TRUE(ComesToRest(runner));
  }
}

// Actions are deferred, never refused: a hint or an undo asked for at any moment of the first deal
// runs as soon as the deal ends, and the board then comes to rest.
TEST(ActionsWhileCardsMoveTest, AnActionAskedForDuringTheDealRunsWhenItEnds) {
  for (const char* key : {"h", "ctrl+z"}) {
    // Samples the deal at frames 1, 12, 23 and so on up to 89: nine moments for each key, eighteen
    // fresh games in all.
    for (int frames = 1; frames <= 90; frames += 11) {
      SCOPED_TRACE(std::string(key) + " after " + std::to_string(frames) + " frames");
      std::ostringstream out;
      ScenarioRunner runner({}, out);
      // No settle comes before the key, so that it is pressed while cards are still being dealt.
      ASSERT_TRUE(Play(runner, "frames " + std::to_string(frames) + "\nkey " + key + "\n"));
      EXPECT_TRUE(Play(runner, "settle\n"));
      EXPECT_TRUE(LegalPosition(runner.GetEngine()));
      EXPECT_TRUE(NothingPending(runner.GetEngine()));
    }
  }
}

// After a pause notice has ended a drag by force, nothing of that gesture moves a card: the rest
// of it neither carries the card away from its pile nor drops it.
TEST(ActionsWhileCardsMoveTest, MovesAfterAPauseNoticeCarryNoCard) {
  std::ostringstream out;
  ScenarioOptions options;
  options.seed = 7;
  ScenarioRunner runner(options, out);
  ASSERT_TRUE(Play(runner, "settle\n"));
  const BoardProbe board(runner.GetEngine());
  const Card& card = *board.FindCard("clubs_Seven");
  const platform::Node* column = card.GetNode().Parent();
  // Guards the choice of seed: if the deal ever changes and clubs_Seven lies elsewhere, the test
  // stops here instead of checking some other move.
  ASSERT_EQ(column, board.Pile("Tableau1"));
  const platform::Vec2 at = *board.VisiblePoint(card.GetNode());
  // Script y runs opposite to engine y, so the point is flipped: on a screen 1920 high, an engine
  // y of 1500 is written as 420.
  const float height = runner.GetEngine().ScreenSize().y;
  const std::string press = std::to_string(at.x) + "," + std::to_string(height - at.y);
  // The pointer goes down and moves but is not released, so the pause arrives in mid-drag. The
  // wait gives the card time to get back before its place is recorded.
  ASSERT_TRUE(
      Play(runner, "down " + press + "\nframes 2\nmove 300,900\nframes 2\npause\nwait 1\n"));
  // Taken after the pause, not before the press, so the comparison covers only what the rest of
  // the gesture does.
  const platform::Vec3 place = card.GetNode().Position();
  // The tail of the same gesture: frames pass between move and release so that a drag wrongly kept
  // alive could carry the card, and settle lets any resulting flight end before the checks.
  ASSERT_TRUE(Play(runner, "move 81,1500\nframes 2\nup 81,1500\nsettle\n"));
  // Parent and position are both needed: a card dropped elsewhere changes its parent, while one
  // merely dragged aside may keep it.
  EXPECT_EQ(card.GetNode().Parent(), column);
  EXPECT_EQ(card.GetNode().Position(), place) << "the card stayed where its pile lays it";
  EXPECT_TRUE(LegalPosition(runner.GetEngine()));
  // Also fails if the forced end of the drag left the board locked.
  EXPECT_TRUE(NothingPending(runner.GetEngine()));
}

}  // namespace
