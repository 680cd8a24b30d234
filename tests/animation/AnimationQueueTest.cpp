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
    return {name, [this, name, then] {
              ran.push_back(name);
              if (then)
                then();
            }};
  }
  // A whole-board action that stays under way until someone casts the next animation.
  QueuedAction Busy(std::string name) {
    return Noting(name, [this] { queue.SetAnimationStatus(AnimationStatus::inProgress); });
  }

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
  EXPECT_EQ(queue.GetFirstActionName(), "GetCard");
  EXPECT_TRUE(queue.IsBusy());

  queue.CastNextAnimation();
  EXPECT_EQ(queue.GetFirstActionName(), "");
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
  EXPECT_EQ(queue.lastRunAnimation, "ClickOnCard");
  queue.CastNextAnimation();
  queue.CastNextAnimation();
  EXPECT_EQ(ran, (std::vector<std::string>{"ClickOnCard", "GetCard", "Undo"}));
  EXPECT_EQ(queue.lastRunAnimation, "Undo");

  // An empty queue: the controller is idle and names nothing.
  queue.CastNextAnimation();
  EXPECT_EQ(ran.size(), 3u);
  EXPECT_EQ(queue.animationStatus, AnimationStatus::none);
  EXPECT_EQ(queue.lastRunAnimation, "");
}

TEST_F(AnimationQueueTest, MovingCardsHoldTheQueueUntilTheLastOneLands) {
  queue.AddMovingCard();
  queue.AddMovingCard();
  EXPECT_FALSE(queue.IsBusy());  // the status alone answers; the count does not

  queue.AddActionToQueue(Noting("OnHint"));
  EXPECT_TRUE(ran.empty());

  queue.FinishCardMoving();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(queue.cardsInMove, 1);

  queue.FinishCardMoving();
  EXPECT_EQ(ran, std::vector<std::string>{"OnHint"});
  EXPECT_EQ(queue.cardsInMove, 0);
}

TEST_F(AnimationQueueTest, AFinishedCardWithoutAMatchingStartKeepsTheCountAtZero) {
  // A card keeps its finished callback, so a later flight reports once more.
  queue.SetAnimationStatus(AnimationStatus::inProgress);
  queue.AddActionToQueue(Noting("ClickOnCard"));
  queue.FinishCardMoving();
  EXPECT_EQ(queue.cardsInMove, 0);
  EXPECT_EQ(ran, std::vector<std::string>{"ClickOnCard"});

  queue.FinishCardMoving();
  EXPECT_EQ(queue.cardsInMove, 0);

  // A count pushed below zero is set straight by the next action that runs at once.
  queue.cardsInMove = -3;
  queue.AddActionToQueue(Noting("Undo"));
  EXPECT_EQ(ran.back(), "Undo");
  EXPECT_EQ(queue.cardsInMove, 0);
}

TEST_F(AnimationQueueTest, ResetStateDropsWaitingActionsFromAnyState) {
  queue.AddActionToQueue(Busy("Undo"));
  queue.AddMovingCard();
  queue.AddActionToQueue(Noting("GetCard"));
  queue.AddActionToQueue(Noting("OnHint"));

  queue.ResetState();
  EXPECT_EQ(queue.animationStatus, AnimationStatus::none);
  EXPECT_EQ(queue.lastRunAnimation, "");
  EXPECT_EQ(queue.cardsInMove, 0);
  EXPECT_TRUE(queue.actionQueue.empty());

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
  EXPECT_EQ(queue.lastRunAnimation, "GetCard");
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
                        Case{"OnHint", false}, Case{"undo", false}, Case{"GetCards", false}}) {
    SCOPED_TRACE(c.name);
    bool duringAction = !c.refuses;
    queue.AddActionToQueue({c.name, [&] { duringAction = queue.IsCurrentActionUndoOrGetCard(); }});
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
        "ClickOnCard", [&, to] {
          journal.push_back(card.name + " leaves at " + std::to_string(engine.time.frameCount));
          queue.SetAnimationStatus(AnimationStatus::inProgress);
          queue.AddMovingCard();
          animator.RunMoveAnimation(card, to, 0.17f, 0, [&] {
            journal.push_back(card.name + " lands at " + std::to_string(engine.time.frameCount));
            queue.FinishCardMoving();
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
  EXPECT_EQ(queue.cardsInMove, 0);
}

}  // namespace
