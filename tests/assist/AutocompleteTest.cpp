#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "animation/Messages.h"
#include "assist/Autocomplete.h"
#include "match/timereffect.h"
#include "platform/Button.h"
#include "platform/DrawList.h"
#include "platform/Image.h"
#include "tests/board/BoardFixture.h"

// The board's check for a fully exposed game and the automatic finish it starts, on positions
// built in the real scene. Cards a position leaves out lie out of every pile.
class AutocompleteTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ClearTable();
  }
  void ClearTable() {
    for (Node* card : Board().cardsPool)
      card->SetParent(&Parking(), false);
  }

  // The cards, bottom first; a name starting with '~' lies face down. One frame lays them out.
  void Lay(Node& pile, std::initializer_list<std::string_view> cards) {
    for (std::string_view name : cards) {
      const bool faceUp = name.front() != '~';
      Put(faceUp ? name : name.substr(1), pile, faceUp);
    }
    loop.Step();
  }

  // Ranks `from` down to `to` of the run from King to Ace that alternates between two suits,
  // its King in the first.
  static std::vector<std::string> Run(std::string_view first, std::string_view second, int from,
                                      int to) {
    static constexpr std::string_view kRanks[] = {"Ace",  "Two",   "Three", "Four", "Five",
                                                  "Six",  "Seven", "Eight", "Nine", "Ten",
                                                  "Jack", "Queen", "King"};
    std::vector<std::string> out;
    for (int rank = from; rank >= to; --rank) {
      const std::string_view suit = (13 - rank) % 2 == 0 ? first : second;
      out.push_back(std::string(suit) + "_" + std::string(kRanks[rank - 1]));
    }
    return out;
  }
  void LayRun(Node& pile, const std::vector<std::string>& cards) {
    for (const std::string& name : cards)
      Put(name, pile);
    loop.Step();
  }

  // Every card face up in the columns as four alternating runs from King to Ace, three of them
  // split in two, leaving stock and waste empty.
  void LayExposedGame() {
    LayRun(Column(0), Run("spades", "hearts", 13, 7));
    LayRun(Column(4), Run("spades", "hearts", 6, 1));
    LayRun(Column(1), Run("hearts", "spades", 13, 7));
    LayRun(Column(5), Run("hearts", "spades", 6, 1));
    LayRun(Column(2), Run("clubs", "diamonds", 13, 7));
    LayRun(Column(6), Run("clubs", "diamonds", 6, 1));
    LayRun(Column(3), Run("diamonds", "clubs", 13, 1));
  }

  // What the frame draws of the win's sparks and of its badge.
  struct Win {
    int sparks = 0;
    int badge = 0;
    friend bool operator==(const Win&, const Win&) = default;
    friend void PrintTo(const Win& w, std::ostream* os) {
      *os << "{sparks " << w.sparks << ", badge " << w.badge << "}";
    }
  };
  Win WinDrawn() const {
    std::vector<platform::DrawItem> items;
    platform::BuildDrawList(engine, items);
    Win drawn;
    for (const platform::DrawItem& item : items) {
      drawn.sparks += item.node->IsChildOf(Board().winparticles) ? 1 : 0;
      drawn.badge += item.node->IsChildOf(&Board().winimage->GetNode()) ? 1 : 0;
    }
    return drawn;
  }

  timereffect& Countdown() { return *timereffect::instance(); }
  Autocomplete& Finish() { return *Autocomplete::instance(); }
  bool Locked() { return !Board().canvasGroup->receivesInput; }
  bool FoundationsFull() {
    for (int f = 0; f < 4; ++f) {
      if (FoundationPile(f).ChildCount() != 13)
        return false;
    }
    return true;
  }
  // Every card but the last on the foundations, the last one on the waste, and that one dragged
  // to its foundation.
  void PlayTheLastCardByHand() {
    const char* suits[] = {"clubs", "diamonds", "hearts", "spades"};
    for (int f = 0; f < 4; ++f) {
      std::vector<std::string> run = Run(suits[f], suits[f], 13, 1);
      std::reverse(run.begin(), run.end());
      if (f == 3)
        run.pop_back();
      LayRun(FoundationPile(f), run);
    }
    Lay(WastePile(), {"spades_King"});
    DragAndDrop(Named("spades_King"), DropPoint(FoundationPile(3)));
  }
};

// A legal move is left in each position, so the dead-end test passes them on to the rest of the
// check.
TEST_F(AutocompleteTest, TheCheckNamesWhatIsMissing) {
  struct Pile {
    std::string_view spot;  // "waste", "stock" or a column's number
    std::initializer_list<std::string_view> cards;
  };
  struct Case {
    const char* name;
    std::initializer_list<Pile> piles;
    const char* line;
    bool result;
  };
  const Case cases[] = {
      {"a face-down card under an ace",
       {{"2", {"~clubs_Two", "clubs_Ace"}}},
       "Tableau Not Exposed",
       false},
      {"an ace on the table, a card in the waste",
       {{"0", {"clubs_Ace"}}, {"waste", {"clubs_Two"}}},
       "Stock Not Exposed",
       false},
      {"an ace on the table, a card in the stock",
       {{"0", {"clubs_Ace"}}, {"stock", {"~clubs_Two"}}},
       "Stock Not Exposed",
       false},
      {"face-up cards only, in the columns",
       {{"5", {"diamonds_Ace"}}, {"6", {"hearts_King", "spades_Queen"}}},
       "Game Is Complete",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearTable();
    Board().tableauCardsExposed = false;
    Board().CancelInvoke(msg::autoauto);
    for (const Pile& pile : c.piles) {
      Lay(pile.spot == "waste"   ? WastePile()
          : pile.spot == "stock" ? StockPile()
                                 : Column(pile.spot.front() - '0'),
          pile.cards);
    }
    Countdown().timerIsRunning = true;
    log.Clear();

    EXPECT_EQ(Board().CheckIfGameCanBeAutocomplete(), c.result);
    EXPECT_TRUE(log.Contains(c.line));
    EXPECT_FALSE(log.Contains("No More Moves"));
    EXPECT_EQ(Board().tableauCardsExposed, c.result);
    // Only a game ready to finish stops the countdown and calls for the finish.
    EXPECT_EQ(Countdown().timerIsRunning, !c.result);
    EXPECT_EQ(Board().IsInvoking(msg::autoauto), c.result);
    EXPECT_FALSE(Board().isGameWon);
  }
}

// Hidden cards and nothing that can move: the check stops at the dead end and changes nothing,
// until the player has chosen to play on.
TEST_F(AutocompleteTest, ADeadEndIsReportedUntilThePlayerContinues) {
  Lay(Column(0), {"~clubs_Ace", "clubs_Five"});
  Lay(Column(1), {"~diamonds_Ace", "hearts_Nine"});
  Lay(StockPile(), {"~spades_Three"});
  Countdown().timerIsRunning = true;
  log.Clear();

  EXPECT_FALSE(Board().CheckIfGameCanBeAutocomplete());
  EXPECT_EQ(log.Count("No More Moves"), 1);
  EXPECT_FALSE(log.Contains("Tableau Not Exposed"));
  EXPECT_TRUE(Countdown().timerIsRunning);

  // A tap on the stock is a move, and every move runs the test.
  log.Clear();
  TapStock();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(log.Contains("No More Moves"));
  EXPECT_FALSE(log.Contains("Tableau Not Exposed"));

  Board().ContinueGame();
  log.Clear();
  EXPECT_FALSE(Board().CheckIfGameCanBeAutocomplete());
  EXPECT_FALSE(log.Contains("No More Moves"));
  EXPECT_TRUE(log.Contains("Tableau Not Exposed"));
}

// Every card but the last on the foundations, the last one on the waste: played there by hand,
// it wins the game, although no move is left after it.
TEST_F(AutocompleteTest, TheLastCardPlayedByHandWinsTheGame) {
  PlayTheLastCardByHand();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(FoundationsFull());
  EXPECT_TRUE(Board().isGameWon);
}

// The tap on the empty stock is the move after which the check finds the game exposed.
TEST_F(AutocompleteTest, AnExposedGamePlaysItselfOutToTheWin) {
  LayExposedGame();
  Countdown().timerIsRunning = true;
  Stats().timeRun = true;
  const int scoreBefore = Stats().score;
  const int movesBefore = Stats().moves();
  platform::Button& newGame = *Finish().newGameBtn;

  TapStock();
  EXPECT_FALSE(Countdown().timerIsRunning);
  // Read once the countdown has stopped: the tap's own frame still counted.
  const int bonus = static_cast<int>(Countdown().timeRemaining);
  EXPECT_TRUE(Board().tableauCardsExposed);

  // Every score change, frame by frame, and the finish's state while it runs.
  std::vector<int> gains;
  int seen = Stats().score;
  bool sawFinish = false;
  bool steadyWhileFinishing = true;
  const double end = engine.time.unscaledTime + 30;
  while (!Board().isGameWon && engine.time.unscaledTime < end) {
    loop.Step();
    if (Stats().score != seen)
      gains.push_back(Stats().score - seen);
    seen = Stats().score;
    if (Finish().autocompleteStarted && !Board().isGameWon) {
      sawFinish = true;
      steadyWhileFinishing =
          steadyWhileFinishing && engine.time.timeScale == 2 && Locked() && !newGame.interactable;
    }
  }
  ASSERT_TRUE(Board().isGameWon) << "the finish did not win within 30 s";
  EXPECT_TRUE(sawFinish);
  EXPECT_TRUE(steadyWhileFinishing);
  EXPECT_TRUE(FoundationsFull());
  for (int c = 0; c < 7; ++c)
    EXPECT_EQ(Column(c).ChildCount(), 0) << "column " << c;

  // Each card once as a move from a column, Ace 130 down to King 10, and last, once the last
  // King has landed, the time bonus.
  ASSERT_EQ(gains.size(), 53u) << testing::PrintToString(gains);
  EXPECT_EQ(gains.back(), bonus);
  gains.pop_back();
  std::sort(gains.begin(), gains.end());
  std::vector<int> perCard;
  for (int rank = 13; rank >= 1; --rank)
    perCard.insert(perCard.end(), 4, 140 - 10 * rank);
  EXPECT_EQ(gains, perCard);

  loop.RunFor(3);
  EXPECT_EQ(Stats().score, scoreBefore + 3640 + bonus);
  EXPECT_EQ(Stats().moves(), movesBefore + 52);
  EXPECT_EQ(log.Count("Game Is Won"), 1);
  EXPECT_EQ(engine.time.timeScale, 1);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(newGame.interactable);
  EXPECT_TRUE(Finish().restartGameBtn->interactable);
  EXPECT_FALSE(Countdown().timerIsRunning);
  EXPECT_FALSE(Stats().timeRun);
  // The badge has shown and gone, and its sparks with it.
  EXPECT_TRUE(Board().pass);
  EXPECT_FALSE(Board().winimage->GetNode().ActiveSelf());
  EXPECT_FALSE(Board().winparticles->ActiveSelf());
}

// The win's badge and sparks are an effect that ends: gone by themselves once they have played,
// and gone at once when the board deals again in the middle of them, with nothing of them still
// to come.
TEST_F(AutocompleteTest, TheWinsBadgeAndSparksEndByThemselves) {
  LayExposedGame();
  TapStock();
  ASSERT_GE(StepUntil([&] { return WinDrawn().sparks > 0; }, loop), 0);
  EXPECT_GT(WinDrawn().badge, 0) << "the badge stands while the sparks fly";
  ASSERT_GT(StepUntil([&] { return Board().isGameWon; }, loop, 30), 0);
  loop.RunFor(2);
  EXPECT_EQ(WinDrawn(), (Win{0, 0}));

  Board().Replay();
  ASSERT_TRUE(SettleDeal());
  EXPECT_EQ(WinDrawn(), (Win{0, 0}));
}

TEST_F(AutocompleteTest, ADealInTheMiddleOfTheWinClearsItsBadgeAndSparks) {
  // Won by hand with the last card, which shows the win as the finish does.
  PlayTheLastCardByHand();
  ASSERT_GE(StepUntil([&] { return WinDrawn().sparks > 0; }, loop), 0);

  Board().Replay();
  loop.Step();
  EXPECT_EQ(WinDrawn(), (Win{0, 0}));
  EXPECT_EQ(Active().FindByName(Foundation::kParticlesRoot), nullptr)
      << "the last drop's sparks go too";
  loop.RunFor(3);
  EXPECT_EQ(WinDrawn(), (Win{0, 0})) << "what was still to come of the win never comes";
  EXPECT_FALSE(Board().winimage->GetNode().ActiveSelf());
  EXPECT_EQ(Board().winimage->GetNode().localScale, (platform::Vec3{0, 0, 0}));
  EXPECT_FLOAT_EQ(Board().winimage->color.a, 1) << "ready to grow in again";
}
