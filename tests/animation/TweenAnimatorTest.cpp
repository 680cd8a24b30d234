#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "animation/TweenAnimator.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"

using namespace platform;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A card under an offset table, so world and local positions differ, and a dim layer to fade.
// One frame has run: components are started and the frame delta is the loop's.
class TweenAnimatorTest : public testing::Test {
 protected:
  TweenAnimatorTest() {
    table.localPosition = {100, 50, 0};
    card.localPosition = {40, 10, 0};
    loop.Step();
  }

  TweenAnimator::Callback Completes() {
    return [this] { ++completions; };
  }
  std::uint64_t Frame() const { return engine.time.frameCount; }

  Engine engine;
  Scene& scene = engine.scenes.CreateScene("board");
  TweenAnimator& animator = scene.CreateRoot("animator").AddComponent<TweenAnimator>();
  Node& table = scene.CreateRoot("table");
  Node& card = table.AddChild("card");
  FadeGroup& dim = table.AddChild("dim").AddComponent<FadeGroup>();
  HeadlessLoop loop{engine};  // 60 fps
  int completions = 0;
};

TEST_F(TweenAnimatorTest, AnAnimationWithNoTimeLeftSnapsAndCompletesBeforeTheCallReturns) {
  struct Case {
    std::string what;
    std::function<void(float animTime)> start;
    std::function<void()> expectAtTarget;
  };
  const std::vector<Case> cases = {
      {"move",
       [&](float t) {
         animator.RunMoveAnimation(card, {500, 400, 3}, t, 0, Completes());
       },
       [&] { EXPECT_EQ(card.Position(), Vec3(500, 400, 3)); }},
      {"local move",
       [&](float t) {
         animator.RunMoveAnimation(card, {-20, 30, 0}, t, 0, Completes(), {}, true);
       },
       [&] { EXPECT_EQ(card.localPosition, Vec3(-20, 30, 0)); }},
      {"rotation",
       [&](float t) {
         animator.RunRotationAnimation(card, {0, 90, 0}, t, 0, Completes());
       },
       [&] {
         ExpectNear(card.EulerAngles(), {0, 90, 0});
       }},
      {"scale",
       [&](float t) {
         animator.RunScaleAnimation(card, {1.2f, 1.2f, 1}, t, 0, Completes());
       },
       [&] { EXPECT_EQ(card.localScale, Vec3(1.2f, 1.2f, 1)); }},
      {"fade", [&](float t) { animator.RunFadeAnimation(dim, 0.6f, t, 0, Completes()); },
       [&] { EXPECT_EQ(dim.alpha, 0.6f); }},
      {"shake", [&](float t) { animator.RunShakeAnimation(card, t, Completes()); },
       [&] { EXPECT_EQ(card.localPosition, Vec3(40, 10, 0)); }},
  };
  for (const float animTime : {0.0f, -1.0f}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what + " over " + std::to_string(animTime));
      card.localPosition = {40, 10, 0};
      completions = 0;
      c.start(animTime);
      EXPECT_EQ(completions, 1);
      c.expectAtTarget();
      loop.Step();
      EXPECT_EQ(completions, 1);
    }
  }

  // With a delay the snap waits for it.
  animator.RunMoveAnimation(card, {0, 0, 0}, 0, 0.05f, Completes());
  EXPECT_EQ(completions, 1);
  loop.Step(2);
  EXPECT_EQ(completions, 1);
  loop.Step();
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(card.Position(), Vec3(0, 0, 0));
}

TEST_F(TweenAnimatorTest, ADelayedMoveStartsFromWhereTheCardIsWhenTheDelayEnds) {
  animator.animationMethod = Enums::LerpType::lerp;
  const std::uint64_t called = Frame();
  animator.RunMoveAnimation(card, {1100, 50, 0}, 1, 0.5f, Completes());
  loop.Step(15);
  card.SetPosition({600, 50, 0});  // moved by something else during the delay

  while (card.Position() == Vec3(600, 50, 0))
    loop.Step();
  EXPECT_EQ(Frame() - called, 30u);  // 0.5 s at 60 fps
  // The first step from 600 toward 1100, p = S(59/60): a hair past 600 rather than a leap from
  // where the card was at the call (140).
  EXPECT_NEAR(card.Position().x, 600.4f, 0.05f);
  loop.RunFor(1.1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(card.Position(), Vec3(1100, 50, 0));
}

TEST_F(TweenAnimatorTest, ALerpFadeStepsEveryFrameAndLandsExactlyOnTheFrameAfterTheLast) {
  // 10 fps of game time either way: real 10 fps, or 20 fps at the double speed of autocomplete.
  struct Case {
    float timeScale;
    double frame;
  };
  const float steps[] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0};
  animator.animationMethod = Enums::LerpType::lerp;
  for (const Case& c : {Case{1, 0.1}, Case{2, 0.05}}) {
    SCOPED_TRACE(c.timeScale);
    HeadlessLoop frames{engine, c.frame};
    engine.time.timeScale = c.timeScale;
    frames.Step();
    dim.alpha = 1;
    completions = 0;
    float alphaAtCompletion = -1;
    animator.RunFadeAnimation(dim, 0, 1, 0, [&] {
      ++completions;
      alphaAtCompletion = dim.alpha;
    });
    for (const float expected : steps) {  // the first at the call, then one a frame
      EXPECT_NEAR(dim.alpha, expected, 1e-5f);
      EXPECT_EQ(completions, 0);
      frames.Step();
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(alphaAtCompletion, 0.0f);
    EXPECT_EQ(dim.alpha, 0.0f);
  }
}

TEST_F(TweenAnimatorTest, TheInterpolationIsTheOneSetWhenTheAnimationStarts) {
  HeadlessLoop tenFps{engine, 0.1};
  tenFps.Step();
  animator.animationMethod = Enums::LerpType::lerp;
  animator.RunFadeAnimation(dim, 0, 1, 0.25f);
  animator.animationMethod = Enums::LerpType::hermite;
  tenFps.Step(3);
  EXPECT_NEAR(dim.alpha, 0.972f, 1e-4f);  // hermite at 0.9; lerp would give 0.9
}

TEST_F(TweenAnimatorTest, AMoveHoldsItsDepthInTheAirAndTakesTheTargetDepthOnLanding) {
  card.SetPosition({140, 60, 5});
  std::vector<float> depths;
  animator.RunMoveAnimation(card, {400, 300, -3}, 0.1f, 0, Completes(),
                            [&] { depths.push_back(card.Position().z); });
  loop.RunFor(0.2);
  EXPECT_EQ(completions, 1);
  ASSERT_GE(depths.size(), 6u);  // one a frame over 0.1 s
  for (const float z : depths)
    EXPECT_EQ(z, 5.0f);
  EXPECT_EQ(card.Position(), Vec3(400, 300, -3));
}

TEST_F(TweenAnimatorTest, AShakeSwingsSidewaysAndReturnsExactlyToItsStart) {
  animator.shakePower = 12;
  animator.shakeSpeed = 40;
  const Vec3 start = card.Position();
  float widest = 0;
  animator.RunShakeAnimation(card, 0.15f, Completes());
  while (completions == 0) {
    widest = std::max(widest, std::abs(card.Position().x - start.x));
    EXPECT_EQ(card.Position().y, start.y);
    loop.Step();
  }
  EXPECT_GT(widest, 6.0f);
  EXPECT_EQ(card.Position(), start);
}

TEST_F(TweenAnimatorTest, KillLeavesTheCardWhereItIsAndSkipsTheCompletion) {
  const TaskHandle flight = animator.RunMoveAnimation(card, {900, 900, 0}, 1, 0, Completes());
  loop.Step(10);
  const Vec3 stopped = card.Position();
  EXPECT_NE(stopped, Vec3(140, 60, 0));
  animator.Kill(flight);
  loop.RunFor(2);
  EXPECT_EQ(card.Position(), stopped);
  EXPECT_EQ(completions, 0);

  // An absent handle, and one of an animation already over, do nothing.
  const TaskHandle done = animator.RunScaleAnimation(card, {2, 2, 1}, 0, 0, Completes());
  const TaskHandle other = animator.RunFadeAnimation(dim, 0, 0.5f, 0, Completes());
  animator.Kill({});
  animator.Kill(done);
  loop.RunFor(1);
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(engine.scheduler.IsRunning(other));
}

// A card flip as the card does it, with the flip time t = 0.125 at 60 fps: a quarter turn over t/2
// at once, the face changed on its completion, and the second quarter turn over t/2 after t.
TEST_F(TweenAnimatorTest, ACardFlipLandsEachQuarterTurnOnTheFirstFrameAtOrPastItsTime) {
  const float t = 0.125f;
  const std::uint64_t called = Frame();
  std::uint64_t faceTurned = 0, flipEnded = 0;
  animator.RunRotationAnimation(card, {0, 90, 0}, t * 0.5f, 0, [&] {
    faceTurned = Frame() - called;
    card.localScale = {-1, 1, 1};
  });
  animator.RunRotationAnimation(card, {0, 180, 0}, t * 0.5f, t,
                                [&] { flipEnded = Frame() - called; });
  EXPECT_GT(card.EulerAngles().y, 0.0f);  // the first step is applied at the call

  std::vector<float> angles;
  while (flipEnded == 0) {
    loop.Step();
    angles.push_back(card.EulerAngles().y);
  }
  // 0.0625 s falls within frame 4 (0.0667 s); 0.1875 s within frame 12 (0.2 s).
  EXPECT_EQ(faceTurned, 4u);
  EXPECT_EQ(flipEnded, 12u);
  // Edge-on from the face change until the second turn starts, from 90, on frame 8.
  for (std::size_t frame = 4; frame <= 7; ++frame)
    EXPECT_NEAR(angles[frame - 1], 90, 1e-3f);
  EXPECT_GT(angles[7], 90.0f);
  EXPECT_LT(angles[7], 120.0f);
  ExpectNear(card.EulerAngles(), {0, 180, 0});
}

// A destroyed node is freed at the end of its frame; an animation still writing to it after that
// is what AddressSanitizer catches here.
TEST_F(TweenAnimatorTest, AnAnimationWhoseTargetIsDestroyedEndsWithoutCompleting) {
  enum class Destroyed { card, table, dim };
  struct Case {
    std::string what;
    Destroyed destroyed;
    std::function<TaskHandle(Node& card, FadeGroup& dim)> start;
  };
  const std::vector<Case> cases = {
      {"move", Destroyed::card,
       [&](Node& c, FadeGroup&) {
         return animator.RunMoveAnimation(c, {900, 0, 0}, 1, 0, Completes());
       }},
      {"rotation still in its delay", Destroyed::card,
       [&](Node& c, FadeGroup&) {
         return animator.RunRotationAnimation(c, {0, 90, 0}, 1, 0.5f, Completes());
       }},
      {"scale, with the card's table", Destroyed::table,
       [&](Node& c, FadeGroup&) {
         return animator.RunScaleAnimation(c, {2, 2, 1}, 1, 0, Completes());
       }},
      {"fade", Destroyed::dim,
       [&](Node&, FadeGroup& d) { return animator.RunFadeAnimation(d, 0, 1, 0, Completes()); }},
      {"shake", Destroyed::card,
       [&](Node& c, FadeGroup&) { return animator.RunShakeAnimation(c, 1, Completes()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node& doomedTable = scene.CreateRoot("table for " + c.what);
    Node& doomedCard = doomedTable.AddChild("card");
    FadeGroup& doomedDim = doomedTable.AddChild("dim").AddComponent<FadeGroup>();
    completions = 0;
    bool bystanderLanded = false;
    animator.RunMoveAnimation(card, {300, 300, 0}, 0.5f, 0, [&] { bystanderLanded = true; });

    const TaskHandle doomed = c.start(doomedCard, doomedDim);
    loop.Step(5);
    switch (c.destroyed) {
      case Destroyed::card:
        doomedCard.Destroy();
        break;
      case Destroyed::table:
        doomedTable.Destroy();
        break;
      case Destroyed::dim:
        doomedDim.GetNode().Destroy();
        break;
    }
    loop.RunFor(1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(engine.scheduler.IsRunning(doomed));
    EXPECT_TRUE(bystanderLanded) << "only the destroyed node's animation ends";
  }
}

TEST_F(TweenAnimatorTest, StoppingTheAnimatorStopsEveryAnimationWithoutCompletion) {
  struct Case {
    std::string how;
    std::function<void(TweenAnimator&)> stop;
  };
  const std::vector<Case> cases = {
      {"destroyed", [](TweenAnimator& a) { a.GetNode().Destroy(); }},
      {"disabled", [](TweenAnimator& a) { a.SetEnabled(false); }},
      {"deactivated", [](TweenAnimator& a) { a.GetNode().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    auto& host = scene.CreateRoot("animator " + c.how).AddComponent<TweenAnimator>();
    completions = 0;
    host.RunMoveAnimation(card, {700, 0, 0}, 1, 0, Completes());
    host.RunScaleAnimation(card, {3, 3, 1}, 1, 0.2f, Completes());
    host.RunFadeAnimation(dim, 0, 1, 0, Completes());
    host.RunShakeAnimation(table, 1, Completes());
    host.RunTimer(0.5f, Completes());
    loop.Step(5);
    c.stop(host);
    loop.Step();  // a destroyed node goes at the end of this frame
    const Vec3 position = card.Position(), scale = card.localScale,
               tablePosition = table.Position();
    const float alpha = dim.alpha;
    loop.RunFor(2);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(card.Position(), position);
    EXPECT_EQ(card.localScale, scale);
    EXPECT_EQ(table.Position(), tablePosition);
    EXPECT_EQ(dim.alpha, alpha);
  }
}

}  // namespace
