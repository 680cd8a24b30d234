#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "animation/AnimationQueueController.h"
#include "animation/TweenAnimator.h"
#include "platform/Engine.h"

using namespace platform;

namespace {

class AnimationQueueTest : public testing::Test {
 protected:
  // An action that notes that it ran, then does `then` (marks the board busy, ends itself...).
  QueuedAction Noting(std::string name, std::function<void()> then = {}) {
    return {Named(name), [this, name, then] {
              ran.push_back(name);
              if (then)
                then();
            }};
  }
  // A whole-board action that stays under way until someone casts the next animation.
  QueuedAction Busy(std::string name) {
    return Noting(name, [this] { queue.SetAnimationStatus(AnimationStatus::inProgress); });
  }

  static ActionName Named(const std::string& name) {
    for (ActionName a :
         {ActionName::ClickOnCard, ActionName::GetCard, ActionName::OnHint, ActionName::Undo}) {
      if (ActionText(a) == name)
        return a;
    }
    return ActionName::none;
  }
  std::string Running() const { return std::string(ActionText(queue.lastRunAnimation)); }

  Engine engine;
  Scene& scene = engine.scenes.CreateScene("board");
  AnimationQueueController& queue =
      scene.CreateRoot("queue").AddComponent<AnimationQueueController>();
  std::vector<std::string> ran;
};

TEST_F(AnimationQueueTest, AnIdleControllerRunsTheActionAtOnceAndKeepsItsNameUntilItEnds) {
  EXPECT_EQ(AnimationQueueController::instance(), &queue);

  queue.AddActionToQueue(Busy("GetCard"));
  EXPECT_EQ(ran, std::vector<std::string>{"GetCard"});
  EXPECT_EQ(ActionText(queue.GetFirstActionName()), "GetCard");
  EXPECT_TRUE(queue.IsBusy());

  queue.CastNextAnimation();
  EXPECT_EQ(ActionText(queue.GetFirstActionName()), "");
  EXPECT_EQ(queue.animationStatus, AnimationStatus::none);
  EXPECT_FALSE(queue.IsBusy());
}

TEST_F(AnimationQueueTest, ActionsAddedWhileBusyRunInArrivalOrderOnePerCast) {
  queue.SetAnimationStatus(AnimationStatus::inProgress);
  for (const char* name : {"ClickOnCard", "GetCard", "Undo"})
    queue.AddActionToQueue(Busy(name));
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(queue.actionQueue.size(), 3u);

  // Clearing the status by hand does not start anything; only a cast does.
  queue.SetAnimationStatus(AnimationStatus::none);
  EXPECT_TRUE(ran.empty());

  queue.CastNextAnimation();
  EXPECT_EQ(ran, std::vector<std::string>{"ClickOnCard"});
  EXPECT_EQ(Running(), "ClickOnCard");
  queue.CastNextAnimation();
  queue.CastNextAnimation();
  EXPECT_EQ(ran, (std::vector<std::string>{"ClickOnCard", "GetCard", "Undo"}));
  EXPECT_EQ(Running(), "Undo");

  // An empty queue: the controller is idle and names nothing.
  queue.CastNextAnimation();
  EXPECT_EQ(ran.size(), 3u);
  EXPECT_EQ(queue.animationStatus, AnimationStatus::none);
  EXPECT_EQ(Running(), "");
}

TEST_F(AnimationQueueTest, MovingCardsHoldTheQueueUntilTheLastOneLands) {
  const auto first = queue.AddMovingCard();
  const auto second = queue.AddMovingCard();
  EXPECT_FALSE(queue.IsBusy());  // the status alone answers; the flights do not

  queue.AddActionToQueue(Noting("OnHint"));
  EXPECT_TRUE(ran.empty());

  queue.FinishCardMoving(first);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(queue.cardsInMove(), 1);
  // A flight ends once: reported again, or unknown, it counts nothing down.
  queue.FinishCardMoving(first);
  queue.FinishCardMoving(12345);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(queue.cardsInMove(), 1);

  queue.FinishCardMoving(second);
  EXPECT_EQ(ran, std::vector<std::string>{"OnHint"});
  EXPECT_EQ(queue.cardsInMove(), 0);
}

TEST_F(AnimationQueueTest, AnActionEndedWhileACardStillFliesStartsTheNextOnItsLanding) {
  queue.AddActionToQueue(Busy("GetCard"));
  const auto flight = queue.AddMovingCard();
  queue.AddActionToQueue(Noting("Undo"));

  queue.CastNextAnimation();
  EXPECT_EQ(ran, std::vector<std::string>{"GetCard"}) << "the undo would take the card mid-flight";
  EXPECT_FALSE(queue.IsBusy());

  queue.FinishCardMoving(flight);
  EXPECT_EQ(ran, (std::vector<std::string>{"GetCard", "Undo"}));
}

TEST_F(AnimationQueueTest, ALateReleaseDoesNotEndTheActionThatRunsNow) {
  queue.AddActionToQueue(Busy("GetCard"));
  const auto draw = queue.CurrentAction();
  queue.AddActionToQueue(Busy("OnHint"));
  queue.EndAction(draw);
  ASSERT_EQ(Running(), "OnHint");

  // The draw's last callback comes again: the hint goes on.
  queue.EndAction(draw);
  EXPECT_EQ(Running(), "OnHint");
  EXPECT_TRUE(queue.IsBusy());
  queue.EndAction(queue.CurrentAction());
  EXPECT_EQ(Running(), "");

  // A card sent back during a hint holds the queue, but only a tap's own flight ends its action
  // when it lands.
  queue.AddActionToQueue(Busy("OnHint"));
  queue.FinishCardMoving(queue.AddMovingCard());
  EXPECT_EQ(Running(), "OnHint");
  queue.CastNextAnimation();
  queue.AddActionToQueue(Busy("ClickOnCard"));
  queue.FinishCardMoving(queue.AddMovingCard(queue.CurrentAction()));
  EXPECT_EQ(Running(), "");

  // A hold outside the queue (the deal) keeps the actions asked for meanwhile until it ends.
  const auto deal = queue.Hold();
  queue.AddActionToQueue(Noting("Undo"));
  EXPECT_EQ(ran.size(), 4u);
  queue.EndAction(deal);
  EXPECT_EQ(ran.back(), "Undo");
}

TEST_F(AnimationQueueTest, ResetStateDropsWaitingActionsAndFlightsFromAnyState) {
  queue.AddActionToQueue(Busy("Undo"));
  const auto flight = queue.AddMovingCard();
  queue.AddActionToQueue(Noting("GetCard"));
  queue.AddActionToQueue(Noting("OnHint"));

  queue.ResetState();
  EXPECT_EQ(queue.animationStatus, AnimationStatus::none);
  EXPECT_EQ(Running(), "");
  EXPECT_EQ(queue.cardsInMove(), 0);
  EXPECT_TRUE(queue.actionQueue.empty());

  queue.FinishCardMoving(flight);
  queue.CastNextAnimation();
  EXPECT_EQ(ran, std::vector<std::string>{"Undo"});
}

TEST_F(AnimationQueueTest, ActionsThatEndThemselvesDrainTheQueueNestedInsideTheFirst) {
  // Taps that find no destination end at once, which runs the next action inside them.
  std::vector<std::string> ended;
  auto endsAtOnce = [&](std::string name) {
    return Noting(name, [this, &ended, name] {
      queue.CastNextAnimation();
      ended.push_back(name);
    });
  };
  queue.SetAnimationStatus(AnimationStatus::inProgress);
  queue.AddActionToQueue(endsAtOnce("ClickOnCard"));
  queue.AddActionToQueue(endsAtOnce("OnHint"));
  queue.AddActionToQueue(Busy("GetCard"));
  queue.AddActionToQueue(Noting("Undo"));

  queue.CastNextAnimation();
  EXPECT_EQ(ran, (std::vector<std::string>{"ClickOnCard", "OnHint", "GetCard"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"OnHint", "ClickOnCard"}));  // innermost first
  EXPECT_EQ(Running(), "GetCard");
  EXPECT_TRUE(queue.IsBusy());
  ASSERT_EQ(queue.actionQueue.size(), 1u);

  queue.CastNextAnimation();
  EXPECT_EQ(ran.back(), "Undo");
  EXPECT_TRUE(queue.actionQueue.empty());
}

TEST_F(AnimationQueueTest, OnlyAStockDrawOrAnUndoUnderWayRefusesDrags) {
  struct Case {
    const char* name;
    bool refuses;
  };
  for (const Case& c : {Case{"GetCard", true}, Case{"Undo", true}, Case{"ClickOnCard", false},
                        Case{"OnHint", false}}) {
    SCOPED_TRACE(c.name);
    bool duringAction = !c.refuses;
    queue.AddActionToQueue(
        {Named(c.name), [&] { duringAction = queue.IsCurrentActionUndoOrGetCard(); }});
    EXPECT_EQ(duringAction, c.refuses);
    EXPECT_EQ(queue.IsCurrentActionUndoOrGetCard(), c.refuses);  // until the action ends
    queue.CastNextAnimation();
    EXPECT_FALSE(queue.IsCurrentActionUndoOrGetCard());
  }
}

// Two quick taps on cards through a real animator: the second card leaves in the frame in which
// the first one lands, never while it is still in the air.
TEST_F(AnimationQueueTest, ASecondTapWaitsForTheFirstFlightToLand) {
  auto& animator = scene.CreateRoot("animator").AddComponent<TweenAnimator>();
  Node& table = scene.CreateRoot("table");
  Node& first = table.AddChild("hearts_Ace");
  Node& second = table.AddChild("spades_King");
  HeadlessLoop loop{engine};
  loop.Step();

  std::vector<std::string> journal;
  auto tap = [&](Node& card, Vec3 to) -> QueuedAction {
    return {
        ActionName::ClickOnCard, [&, to] {
          journal.push_back(card.name + " leaves at " + std::to_string(engine.time.frameCount));
          queue.SetAnimationStatus(AnimationStatus::inProgress);
          const auto flight = queue.AddMovingCard(queue.CurrentAction());
          animator.RunMoveAnimation(card, to, 0.17f, 0, [&, flight] {
            journal.push_back(card.name + " lands at " + std::to_string(engine.time.frameCount));
            queue.FinishCardMoving(flight);
          });
        }};
  };
  queue.AddActionToQueue(tap(first, {300, 0, 0}));
  queue.AddActionToQueue(tap(second, {0, 300, 0}));
  EXPECT_EQ(journal, std::vector<std::string>{"hearts_Ace leaves at 1"});

  loop.RunFor(1);
  // 0.17 s at 60 fps: the first step at the tap, ten more, and the landing on the frame after.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"hearts_Ace leaves at 1", "hearts_Ace lands at 12",
                                      "spades_King leaves at 12", "spades_King lands at 23"}));
  EXPECT_EQ(first.Position(), Vec3(300, 0, 0));
  EXPECT_EQ(second.Position(), Vec3(0, 300, 0));
  EXPECT_FALSE(queue.IsBusy());
  EXPECT_EQ(queue.cardsInMove(), 0);
}

}  // namespace
