#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "HintFixture.h"
#include "platform/Button.h"
#include "platform/Log.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Where each hinted card came to rest in the air: the node it flew to, and when it got there.
struct Arrival {
  std::string card;
  std::string at;
  double time;
};

class HintSequenceTest : public HintTest {
 public:
  // The moves a hint asked for now is to show, as the search queues them.
  std::vector<HintManager::HintMove> Planned() {
    Hints().SearchForPossibilitiesOfMove(false);
    std::vector<HintManager::HintMove> moves;
    for (auto queued = Hints().hintMoves; !queued.empty(); queued.pop())
      moves.push_back(queued.front());
    return moves;
  }

  // Plays the hint out, noting in order every landing of a hinted card that ends a flight to
  // the aim of one of the planned moves. A flight ends at its aim and the card joins its pile
  // there, which lays it out again in the same frame: the aim shows in the last frame of the air.
  std::vector<Arrival> Watch(const std::vector<HintManager::HintMove>& targets,
                             const std::function<void()>& each = {}) {
    std::vector<Arrival> arrivals;
    std::map<const Node*, Vec3> inTheAir;
    EXPECT_TRUE(PlayOut([&] {
      if (each)
        each();
      for (const HintManager::HintMove& m : targets) {
        const Node& card = m.card->GetNode();
        const auto air = inTheAir.find(&card);
        if (card.Parent() == &UndoHolder()) {
          inTheAir[&card] = card.Position();
        } else if (air != inTheAir.end()) {
          const Vec3 last = air->second;
          inTheAir.erase(air);
          for (const HintManager::HintMove& aimed : targets) {
            if (aimed.card == m.card &&
                (aimed.destParent->Position() + aimed.offset - last).Length() < 1) {
              arrivals.push_back({card.name, aimed.destParent->name, Now()});
            }
          }
        }
      }
    }));
    return arrivals;
  }

  static std::vector<std::string> Route(const std::vector<Arrival>& arrivals) {
    std::vector<std::string> out;
    for (const Arrival& a : arrivals)
      out.push_back(a.card + ">" + a.at);
    return out;
  }

  // After the hint: the overlay clear and letting the pointer through, the board open, the
  // queue idle.
  void ExpectHintOver() {
    Run("wait " + std::to_string(kDimSpeed + 0.05f));
    EXPECT_FALSE(Hints().isInHintMode);
    EXPECT_EQ(Dim().currentDim(), 0);
    EXPECT_FALSE(Dim().cg->receivesInput);
    EXPECT_FALSE(BoardLocked());
    EXPECT_EQ(Queue().animationStatus, AnimationStatus::none);
    EXPECT_EQ(ActionText(Queue().lastRunAnimation), "");
    EXPECT_THAT(UndoHolder().Children(), IsEmpty());
  }

  void RedSixAndTwoBlackSevens() {
    ClearBoard();
    Lay("Tableau0", {"spades_Seven"});
    Lay("Tableau1", {"hearts_Two"});
    Lay("Tableau2", {"clubs_Seven"});
    Lay("Waste", {"diamonds_Four", "clubs_Five", "diamonds_Six"});
    Run("wait 0.1");  // the waste's layout
  }

  // Frame by frame: the hint keeps the board locked and the queue busy while it plays.
  std::function<void()> CheckHeld(bool& held) {
    return [this, &held] {
      if (Hints().isInHintMode) {
        held = held && BoardLocked() && Queue().animationStatus == AnimationStatus::inProgress;
      }
    };
  }

  platform::LogCapture log;
};

TEST_F(HintSequenceTest, ShowsEachMoveInTurnOverTheDarkenedBoard) {
  RedSixAndTwoBlackSevens();
  const auto plan = Planned();
  const double start = Now();
  Hints().TryHint();

  EXPECT_TRUE(Hints().isInHintMode);
  EXPECT_TRUE(BoardLocked());
  EXPECT_TRUE(Dim().cg->receivesInput);
  EXPECT_EQ(ActionText(Queue().lastRunAnimation), "OnHint");
  EXPECT_THAT(Names(UndoHolder()), ElementsAre("diamonds_Six"));
  bool held = true;
  const std::vector<Arrival> arrivals = Watch(plan, CheckHeld(held));

  EXPECT_TRUE(held);
  ASSERT_THAT(Route(arrivals),
              ElementsAre("diamonds_Six>spades_Seven", "diamonds_Six>clubs_Seven"));
  // 0.5 s in the air, home at once, and 0.17 s later the next flight.
  EXPECT_NEAR(arrivals[0].time - start, 0.5, 0.034);
  EXPECT_NEAR(arrivals[1].time - arrivals[0].time, 0.17 + 0.5, 0.05);
  EXPECT_THAT(Names(Pile("Waste")), ElementsAre("diamonds_Four", "clubs_Five", "diamonds_Six"));
  EXPECT_EQ(Named("diamonds_Six").GetNode().localPosition.x, 0);
  ExpectHintOver();
}

// The stock's draws leave their callback on the waste, which a hinted waste card's return would
// run, releasing the queue in the middle of the hint.
TEST_F(HintSequenceTest, WasteCardShownAfterDrawsKeepsTheQueueHeld) {
  for (int draw = 0; draw < 4; ++draw) {
    Run("tap-stock");
    Run("settle");
  }
  ASSERT_EQ(Names(Pile("Waste")).back(), "diamonds_Five");
  const auto plan = Planned();
  Hints().TryHint();
  bool held = true;
  const std::vector<std::string> route = Route(Watch(plan, CheckHeld(held)));
  EXPECT_TRUE(held);
  ASSERT_FALSE(route.empty());
  EXPECT_EQ(route.front(), "diamonds_Five>spades_Six");
  ExpectHintOver();
}

TEST_F(HintSequenceTest, DarkensTheBoardToEightTenths) {
  RedSixAndTwoBlackSevens();
  Hints().TryHint();
  Run("wait " + std::to_string(kDimSpeed + 0.05f));
  EXPECT_FLOAT_EQ(Dim().currentDim(), 0.8f);
  EXPECT_TRUE(Dim().cg->receivesInput);
}

TEST_F(HintSequenceTest, AceFliesToEachEmptyFoundationThenBackToItsColumn) {
  ClearBoard();
  Lay("Tableau3", {"~hearts_Nine", "spades_Ace"});
  const Vec3 home = Named("spades_Ace").GetNode().Position();
  const auto plan = Planned();
  Hints().TryHint();
  EXPECT_THAT(Route(Watch(plan)), ElementsAre("spades_Ace>Foundation0", "spades_Ace>Foundation1",
                                              "spades_Ace>Foundation2", "spades_Ace>Foundation3"));
  EXPECT_THAT(Names(Pile("Tableau3")), ElementsAre("hearts_Nine", "spades_Ace"));
  EXPECT_LT((Named("spades_Ace").GetNode().Position() - home).Length(), 0.5f);
  ExpectHintOver();
}

// A run shown moving onto another column travels whole, and lies as it did afterwards.
TEST_F(HintSequenceTest, RunTravelsWithItsCard) {
  ClearBoard();
  Lay("Tableau0", {"~clubs_Four", "spades_Eight", "hearts_Seven", "clubs_Six"});
  Lay("Tableau1", {"diamonds_Nine"});
  Frames(2);
  const Vec3 top = Named("clubs_Six").GetNode().Position();
  const auto plan = Planned();
  Hints().TryHint();
  EXPECT_THAT(Names(Named("spades_Eight").GetNode()), ElementsAre("hearts_Seven", "clubs_Six"));
  EXPECT_THAT(Route(Watch(plan)), ElementsAre("spades_Eight>diamonds_Nine"));
  EXPECT_THAT(Names(Pile("Tableau0")),
              ElementsAre("clubs_Four", "spades_Eight", "hearts_Seven", "clubs_Six"));
  EXPECT_LT((Named("clubs_Six").GetNode().Position() - top).Length(), 0.5f);
  ExpectHintOver();
}

TEST_F(HintSequenceTest, PressEndsTheSequenceOnceTheCardHasLanded) {
  RedSixAndTwoBlackSevens();
  const auto plan = Planned();
  Hints().TryHint();
  Run("wait 0.2");
  ASSERT_THAT(Names(UndoHolder()), ElementsAre("diamonds_Six"));
  Run("press");
  EXPECT_FALSE(Hints().isInHintMode);
  // The flight goes on to its end and home; the second move is never shown.
  EXPECT_THAT(Route(Watch(plan)), ElementsAre("diamonds_Six>spades_Seven"));
  EXPECT_THAT(Names(Pile("Waste")), ElementsAre("diamonds_Four", "clubs_Five", "diamonds_Six"));
  EXPECT_EQ(Hints().hintMoves.size(), 1u);
  ExpectHintOver();
}

// The button's tap that starts the hint may come with its press in one frame; that press is
// not a press during the hint.
TEST_F(HintSequenceTest, PressThatAskedForTheHintDoesNotEndIt) {
  RedSixAndTwoBlackSevens();
  const auto plan = Planned();
  Node& node = Scene().Roots().front()->AddChild("HintButton");
  node.sizeDelta = {200, 100};
  node.SetAnchoredPosition({0, -800});
  node.AddComponent<platform::Image>();
  HintManager* hints = &Hints();
  node.AddComponent<platform::Button>().AddListener([hints] { hints->TryHint(); });
  const platform::Vec2 at = node.Position().xy();
  ASSERT_EQ(Engine().input.HitTest(at), &node);
  Engine().input.PointerDown(at);
  Engine().input.PointerUp(at);
  Frames(1);
  EXPECT_TRUE(Hints().isInHintMode);
  EXPECT_THAT(Route(Watch(plan)),
              ElementsAre("diamonds_Six>spades_Seven", "diamonds_Six>clubs_Seven"));
}

TEST_F(HintSequenceTest, HintAskedWhileCardsMoveWaitsItsTurn) {
  Run("tap-stock");
  ASSERT_EQ(ActionText(Queue().lastRunAnimation), "GetCard");
  Hints().TryHint();
  EXPECT_FALSE(Hints().isInHintMode);
  EXPECT_EQ(Queue().actionQueue.size(), 1u);
  // The draw's end runs the hint, over a board at rest but for the hinted card.
  for (int frame = 0; frame < 120 && !Hints().isInHintMode; ++frame)
    Frames(1);
  ASSERT_TRUE(Hints().isInHintMode);
  EXPECT_EQ(ActionText(Queue().lastRunAnimation), "OnHint");
  EXPECT_THAT(Names(Pile("Waste")), ElementsAre("clubs_Four", "diamonds_Two", "hearts_Six"));
  EXPECT_THAT(Names(UndoHolder()), ElementsAre("diamonds_Ace"));
  EXPECT_TRUE(PlayOut());
  ExpectHintOver();
}

// Every landing runs the board's dead-end check; here it runs after every frame of the hint.
TEST_F(HintSequenceTest, DeadEndTestLeavesTheRunningHintItsMoves) {
  RedSixAndTwoBlackSevens();
  const auto plan = Planned();
  Hints().TryHint();
  const std::size_t left = Hints().hintMoves.size();
  ASSERT_EQ(left, 1u);
  bool keptItsQueue = true;
  const std::vector<Arrival> arrivals = Watch(plan, [&] {
    if (Hints().hintMoves.size() == left) {
      HintManager::HasAnyMove();
      keptItsQueue = keptItsQueue && Hints().hintMoves.size() == left;
    }
  });
  EXPECT_TRUE(keptItsQueue);
  EXPECT_THAT(Route(arrivals),
              ElementsAre("diamonds_Six>spades_Seven", "diamonds_Six>clubs_Seven"));
}

// A card still shaking from a refused tap carries the cards on it when the hint takes it.
TEST_F(HintSequenceTest, ShakingCardGivesBackWhatItCarriesBeforeItsFlight) {
  ClearBoard();
  Lay("Tableau0", {"spades_Eight", "hearts_Seven"});
  Lay("Tableau1", {"diamonds_Nine"});
  Lay("Stock", {"~clubs_Two"});  // a card still hidden, so the board does not finish by itself
  Frames(2);
  const auto plan = Planned();
  Run("tap spades_Eight");
  ASSERT_TRUE(Named("spades_Eight").isShaking);
  Hints().TryHint();
  EXPECT_THAT(Route(Watch(plan)), ElementsAre("spades_Eight>diamonds_Nine"));
  EXPECT_THAT(Names(Pile("Tableau0")), ElementsAre("spades_Eight", "hearts_Seven"));
  ExpectHintOver();
}

// ---- No move at all.

TEST_F(HintSequenceTest, NoMoveLiftsTheStocksNextCardInPlace) {
  ClearBoard();
  Lay("Tableau0", {"spades_Five"});
  Lay("Stock", {"~hearts_Nine", "~clubs_Four"});
  const Vec3 place = Named("hearts_Nine").GetNode().Position();
  Hints().TryHint();
  EXPECT_THAT(Names(UndoHolder()), ElementsAre("hearts_Nine"));
  EXPECT_TRUE(Dim().cg->receivesInput);
  const double start = Now();
  double back = -1;
  EXPECT_TRUE(PlayOut([&] {
    if (back < 0 && Named("hearts_Nine").GetNode().Parent() == &Pile("Stock"))
      back = Now();
    EXPECT_LT((Named("hearts_Nine").GetNode().Position() - place).Length(), 0.5f);
  }));
  EXPECT_NEAR(back - start, 0.5, 0.02);
  EXPECT_THAT(Names(Pile("Stock")), ElementsAre("hearts_Nine", "clubs_Four"));
  EXPECT_TRUE(Named("hearts_Nine").isReversed());
  EXPECT_FALSE(log.Contains("No hints!"));
  ExpectHintOver();
}

TEST_F(HintSequenceTest, NoMoveAndEmptyStockLiftsTheRecycleGraphic) {
  ClearBoard();
  Lay("Tableau0", {"spades_Five"});
  Lay("Waste", {"diamonds_Jack"});
  Node& graphics = *Board().stock->stockGraphics;
  Node& holder = *graphics.Parent();
  const BoardProbe::Box drawn = BoardProbe::Bounds(graphics);
  Hints().TryHint();
  EXPECT_EQ(graphics.Parent(), &UndoHolder());
  const BoardProbe::Box lifted = BoardProbe::Bounds(graphics);
  EXPECT_LT((lifted.min - drawn.min).Length(), 0.5f);
  EXPECT_LT((lifted.max - drawn.max).Length(), 0.5f);

  Run("wait 0.45");
  EXPECT_EQ(graphics.Parent(), &UndoHolder());
  Run("wait 0.1");
  EXPECT_EQ(graphics.Parent(), &holder);
  EXPECT_EQ(graphics.SiblingIndex(), 0);
  EXPECT_EQ(graphics.sizeDelta, (platform::Vec2{0, 0}));
  EXPECT_TRUE(PlayOut());
  EXPECT_FALSE(log.Contains("No hints!"));
  ExpectHintOver();
}

TEST_F(HintSequenceTest, NothingAnywhereSaysNoHints) {
  ClearBoard();
  Lay("Tableau0", {"spades_Five"});
  log.Clear();
  Hints().TryHint();
  EXPECT_EQ(log.Count("No hints!"), 1);
  EXPECT_FALSE(Hints().isInHintMode);
  EXPECT_FALSE(BoardLocked());
  EXPECT_EQ(Queue().animationStatus, AnimationStatus::none);
  EXPECT_EQ(ActionText(Queue().lastRunAnimation), "");
  EXPECT_EQ(Dim().currentDim(), 0);
  EXPECT_FALSE(Dim().cg->receivesInput);
  EXPECT_THAT(UndoHolder().Children(), IsEmpty());
}

// ---- A new deal in the middle of a hint.

TEST_F(HintSequenceTest, AReplayDuringAHintClearsItAndLeavesTheDealItsLock) {
  Hints().TryHint();  // the deal's diamonds_Ace to each foundation
  ASSERT_EQ(Hints().hintMoves.size(), 6u);
  Run("wait 0.55");  // between two flights
  ASSERT_THAT(UndoHolder().Children(), IsEmpty());
  Run("button replay");
  bool lockedWhileDealing = true;
  while (Engine().scheduler.IsRunning(Board().dealCardsCoroutine)) {
    lockedWhileDealing = lockedWhileDealing && BoardLocked();
    Frames(1);
  }
  EXPECT_TRUE(lockedWhileDealing);
  ASSERT_TRUE(Run("settle"));
  EXPECT_THAT(Hints().hintMoves.size(), 0);
  ExpectHintOver();
}

}  // namespace
