/*
 * Checks that tweens carry values from a start to an exact end over time, on nodes, components or
 * plain callbacks, and that they stop without completing when killed or when their node goes.
 * Starting one merely queues it: nothing moves before the loop steps. The tests count frames, 60
 * to the second, to place each moment. All but the clock test share a fixture; that one builds a
 * fresh engine per case because it changes the time scale.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/Image.h"
#include "platform/Log.h"

namespace {

using namespace platform;

// A root with one card under an offset, scaled parent, so world and local positions differ.
class TweensTest : public testing::Test {
 protected:
  TweensTest() {
    table.localPosition = {1000, 0, 0};
    table.localScale = {2, 2, 1};
  }

  Tweens& tweens() { return engine.tweens; }

  // Order matters: the scene, its nodes and the loop are initialized from members declared above
  // them.
  Engine engine;
  Scene& scene = engine.scenes.CreateScene("tweens");
  Node& table = scene.CreateRoot("table");
  Node& card = table.AddChild("card");
  HeadlessLoop loop{engine};  // 1/60 s frames
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweensTest, EveryChannelEasesFromItsValueAtTheStartToExactlyItsEnd) {
  auto& image = card.AddComponent<Image>();
  auto& group = card.AddComponent<FadeGroup>();
  auto& player = card.AddComponent<AudioPlayer>();
  Node& tint = card.AddChild("tint");
  auto& tintImage = tint.AddComponent<Image>();
  tintImage.color = {1, 0.5f, 0.25f, 1};
  float value = 0;

  struct Channel {
    std::string name;
    // Called when the channel's turn comes, not when the table is built, so it sees what earlier
    // channels left behind, such as the tint node already moved by the local move.
    std::function<Tween()> start;
    std::function<float()> read;
    // What read gives after 30 and after 60 frames of a linear one-second tween.
    float half, end;
  };
  const std::vector<Channel> channels = {
      {"move (world)",
       [&] {
         // World x 1100 is 100 past the table, which its scale of 2 makes local 50; world y 40
         // becomes local 20.
         return tweens().Move(card, {1100, 40, 0}, 1);
       },
       [&] { return card.Position().x; }, 1050, 1100},
      {"move local",
       [&] {
         return tweens().MoveLocal(tint, {0, 80, 0}, 1);
       },
       [&] { return tint.localPosition.y; }, 40, 80},
      // Per Euler component from the start's angles, not the shortest way round (that is 330).
      {"rotate",
       [&] {
         tint.SetLocalEulerAngles({0, 0, 300});
         return tweens().Rotate(tint, {0, 0, 0}, 1);
       },
       [&] { return tint.LocalEulerAngles().z; }, 150, 0},
      {"scale",
       [&] {
         return tweens().Scale(tint, {3, 3, 1}, 1);
       },
       [&] { return tint.localScale.x; }, 2, 3},
      {"colour",
       [&] {
         return tweens().Color(tintImage, {0, 1, 0.75f, 0}, 1);
       },
       [&] {
         // One sum checks four components: the start 1 + 0.5 + 0.25 + 1 = 2.75 and the end 1.75
         // give 2.25 halfway.
         return tintImage.color.r + tintImage.color.g + tintImage.color.b + tintImage.color.a;
       },
       0.5f + 0.75f + 0.5f + 0.5f, 1.75f},
      {"graphic alpha", [&] { return tweens().Alpha(image, 0, 1); }, [&] { return image.color.a; },
       0.5f, 0},
      {"group alpha", [&] { return tweens().Alpha(group, 0.5f, 1); }, [&] { return group.alpha; },
       0.75f, 0.5f},
      {"volume", [&] { return tweens().Volume(player, 0.2f, 1); }, [&] { return player.Volume(); },
       0.6f, 0.2f},
      {"fill", [&] { return tweens().Fill(image, 0, 1); }, [&] { return image.FillAmount(); }, 0.5f,
       0},
      {"value", [&] { return tweens().Value(10, 20, 1, [&](float v) { value = v; }); },
       [&] { return value; }, 15, 20},
  };

  for (const Channel& c : channels) {
    SCOPED_TRACE(c.name);
    int completions = 0;
    Tween tween = c.start().SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    loop.Step(30);
    EXPECT_NEAR(c.read(), c.half, 1e-3f);
    loop.Step(30);
    EXPECT_EQ(c.read(), c.end);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
  }
  // Ends are set exactly, not approached.
  EXPECT_EQ(card.localPosition, Vec3(50, 20, 0));
  EXPECT_EQ(tint.localRotation, Quat::Euler({0, 0, 0}));
  EXPECT_EQ(tintImage.color, (Color{0, 1, 0.75f, 0}));
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweensTest, DelayedMoveReadsItsStartWhenTheDelayEnds) {
  tweens().MoveLocal(card, {100, 0, 0}, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  loop.Step(10);
  EXPECT_EQ(card.localPosition, Vec3(0, 0, 0)) << "nothing moves during the delay";
  card.localPosition = {40, 0, 0};  // something else moved the card meanwhile
  loop.Step(20);                    // the delay ends: the start is read here
  ExpectNear(card.localPosition, {40, 0, 0});
  loop.Step(15);
  // A quarter of the way from 40 to 100: 40 + 0.25 * 60 = 55. A start read at creation would give
  // 25 here.
  ExpectNear(card.localPosition, {55, 0, 0});
  loop.Step(45);
  EXPECT_EQ(card.localPosition, Vec3(100, 0, 0));
}

TEST(TweensClock, CompletionRunsOnTheFrameItsTimeIsReached) {
  struct Case {
    std::string name;
    float timeScale;
    bool unscaled;
    float delay, duration;
    int frame;  // the frame whose Step completes it; 0: never within two seconds
  };
  const Case cases[] = {
      {"half a second", 1, false, 0, 0.5f, 30},
      {"one second, summed without drift", 1, false, 0, 1, 60},
      {"delay then duration", 1, false, 0.25f, 0.25f, 30},
      {"scaled at time scale 2", 2, false, 0, 0.5f, 15},
      {"scaled at time scale 0", 0, false, 0, 0.5f, 0},
      {"unscaled at time scale 2", 2, true, 0, 0.5f, 30},
      {"unscaled at time scale 0", 0, true, 0, 0.5f, 30},
      {"delayed call", 1, false, 0.5f, 0, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    engine.time.timeScale = c.timeScale;
    HeadlessLoop loop(engine);
    // A list rather than a counter, so one comparison shows both the frame and that it ran just
    // once.
    std::vector<std::uint64_t> completedOn;
    auto completed = [&] { completedOn.push_back(engine.time.frameCount); };
    if (c.duration == 0) {
      engine.tweens.DelayedCall(c.delay, completed);
    } else {
      engine.tweens.Value(0, 1, c.duration, [](float) {})
          .SetDelay(c.delay)
          .SetUnscaled(c.unscaled)
          .OnComplete(completed);
    }
    // Stepping on past the expected frame would expose a second completion. A frame advances
    // timeScale / 60 s, so at scale 2 half a second takes 15 frames; unscaled tweens take 30
    // whatever the scale.
    loop.Step(120);
    if (c.frame == 0) {
      EXPECT_TRUE(completedOn.empty());
      EXPECT_EQ(engine.tweens.ActiveCount(), 1);
    } else {
      EXPECT_EQ(completedOn, std::vector<std::uint64_t>{static_cast<std::uint64_t>(c.frame)});
      EXPECT_EQ(engine.tweens.ActiveCount(), 0);
    }
  }
}

TEST_F(TweensTest, DefaultEaseIsQuadraticOutAndSetEaseReplacesIt) {
  Node& other = table.AddChild("other");
  tweens().MoveLocal(card, {100, 0, 0}, 1);
  tweens().MoveLocal(other, {100, 0, 0}, 1).SetEase(Ease::InQuad);
  loop.Step(30);
  // Halfway in time, quadratic out gives 1 - 0.5² = 0.75 of the way and quadratic in 0.5² = 0.25.
  EXPECT_NEAR(card.localPosition.x, 75, 1e-3f);
  EXPECT_NEAR(other.localPosition.x, 25, 1e-3f);
}

TEST_F(TweensTest, ZeroOrBadDurationEndsOnTheFirstStep) {
  const float durations[] = {0, -1, std::numeric_limits<float>::quiet_NaN()};
  for (float duration : durations) {
    SCOPED_TRACE(duration);
    LogCapture log;
    // Put back each round, or the previous round's end would hide a tween that did nothing.
    card.localScale = {1, 1, 1};
    int completions = 0;
    tweens().Scale(card, {2, 2, 2}, duration).OnComplete([&] { ++completions; });
    EXPECT_EQ(card.localScale, Vec3(1, 1, 1)) << "nothing happens before the frame's Step";
    loop.Step();
    EXPECT_EQ(card.localScale, Vec3(2, 2, 2));
    EXPECT_EQ(completions, 1);
    // NaN == 0 is false, so NaN expects one log line like -1; a duration of 0 is valid and logs
    // nothing.
    EXPECT_EQ(log.Lines().size(), duration == 0 ? 0u : 1u);
  }
}

TEST_F(TweensTest, NegativeDelayIsLoggedAndTreatedAsNone) {
  LogCapture log;
  int calls = 0;
  tweens().DelayedCall(-2, [&] { ++calls; });
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  loop.Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(TweensTest, KillAndKillTargetStopWithoutCompletion) {
  auto& image = card.AddComponent<Image>();
  int completions = 0;
  auto count = [&] { ++completions; };
  float value = 0;
  Tween move = tweens().MoveLocal(card, {100, 0, 0}, 1).OnComplete(count);
  Tween scale = tweens().Scale(card, {2, 2, 1}, 1).OnComplete(count);
  Tween fade = tweens().Alpha(image, 0, 1).OnComplete(count);
  Tween ramp = tweens().Value(0, 1, 1, [&](float v) { value = v; }).OnComplete(count);
  loop.Step(10);

  move.Kill();
  const Vec3 stoppedAt = card.localPosition;
  EXPECT_FALSE(move.IsActive());
  // KillTarget returns how many tweens it stopped; the move, killed by hand above, no longer
  // counts.
  EXPECT_EQ(tweens().KillTarget(&card), 1) << "only the scale was still running on the node";
  EXPECT_FALSE(scale.IsActive());
  EXPECT_TRUE(fade.IsActive()) << "a component is a target of its own";
  // The value tween has no target, and null must not match it, or ramp would not complete below.
  EXPECT_EQ(tweens().KillTarget(nullptr), 0) << "untargeted tweens are not anyone's";
  EXPECT_EQ(tweens().KillTarget(&image), 1);
  EXPECT_EQ(tweens().KillTarget(&image), 0);
  move.Kill();  // again: nothing happens

  loop.Step(60);
  EXPECT_EQ(card.localPosition, stoppedAt);
  EXPECT_EQ(completions, 1) << "only the value tween completed";
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(ramp.IsActive());
  ramp.Kill();  // a finished tween: nothing happens
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweensTest, DestroyingATweenedNodeKillsTheTweensOfItsSubtree) {
  auto& image = card.AddComponent<Image>();
  auto& group = card.AddComponent<FadeGroup>();
  Node& label = card.AddChild("label");
  int completions = 0;
  auto count = [&] { ++completions; };
  Tween move = tweens().Move(card, {0, 0, 0}, 1).OnComplete(count);
  tweens().Alpha(image, 0, 1).OnComplete(count);
  tweens().Alpha(group, 0, 1).OnComplete(count);
  tweens().Rotate(label, {0, 180, 0}, 1).OnComplete(count);
  Tween survivor = tweens().Scale(table, {1, 1, 1}, 1);
  loop.Step(5);

  card.Destroy();
  {
    LogCapture log;
    // The label isn't destroyed itself, but its parent is, which is enough for a refusal; the
    // caller still gets a handle, one that is not active.
    EXPECT_FALSE(tweens().MoveLocal(label, {1, 1, 1}, 1).IsActive());
    EXPECT_FALSE(tweens().Fill(image, 0, 1).IsActive());
    EXPECT_EQ(log.Lines().size(), 2u) << "a tween on a node on its way out is refused aloud";
  }
  loop.Step();  // the node goes at the end of this frame
  EXPECT_FALSE(move.IsActive());
  // What remains is the scale on the table, the parent, which the card's end doesn't touch. It has
  // run 6 frames and finishes within the next 60.
  EXPECT_EQ(tweens().ActiveCount(), 1);
  loop.Step(60);  // would touch freed memory if anything were left
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(survivor.IsActive());
}

TEST_F(TweensTest, CompletionMayStartKillAndDestroyDuringThePass) {
  Node& doomed = table.AddChild("doomed");
  std::vector<std::string> events;
  // Declared ahead of the callback that captures them by reference; later is assigned after that
  // callback is queued but before the step that runs it.
  Tween later;
  Tween started;
  tweens().DelayedCall(0, [&] {
    events.push_back("first done");
    // Made while the pass is running, so it waits for the next step even with a duration of 0.
    started = tweens().Value(0, 1, 0, [&](float) { events.push_back("started one steps"); });
    // This tween comes after the current call in the pass, so killing it here keeps it from
    // stepping in this very frame.
    later.Kill();
    doomed.Destroy();
  });
  later = tweens().Value(0, 1, 0, [&](float) { events.push_back("later steps"); });
  tweens().Rotate(doomed, {0, 90, 0}, 1);

  loop.Step();
  EXPECT_EQ(events, std::vector<std::string>{"first done"});
  EXPECT_TRUE(started.IsActive());
  EXPECT_FALSE(later.IsActive());
  loop.Step(30);
  EXPECT_EQ(events, (std::vector<std::string>{"first done", "started one steps"}));
  // After 31 frames the one-second rotation would still be running, had the end of its node not
  // killed it.
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

}  // namespace
