/*
 * Runs particle effects through the engine's frame loop and checks their births, motion, looks and
 * drawing. Effect adds a hidden ParticleSystem with a one-second life to a node; a test fills in
 * its settings, shows the node and steps the loop. Showing the node is what starts a run, so
 * settings have to be in place before SetActive(true). Most checks then read the live particles,
 * while the last one builds the draw list instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Canvas.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/Image.h"
#include "platform/Particles.h"

using namespace platform;

namespace {

// An effect on a scale-1 canvas, stepped by the frame loop at 60 frames a second.
class ParticlesTest : public ::testing::Test {
 protected:
  ParticlesTest() {
    canvas.AddComponent<Canvas>().SetScaleFactor(1);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "spark";
    sparkle = sprite;
  }

  // On a node that is hidden until the test has set the effect up and shows it.
  ParticleSystem& Effect(Node& node) {
    node.SetActive(false);
    auto& effect = node.AddComponent<ParticleSystem>();
    effect.sprite = sparkle;
    // The same lower and upper bound gives each particle a life of exactly one second.
    effect.lifetime = {1, 1};
    return effect;
  }

  static std::vector<Vec2> Positions(const ParticleSystem& effect) {
    std::vector<Vec2> out;
    for (const auto& p : effect.Particles())
      out.push_back(p.position);
    return out;
  }

  // The order matters: each of scene, canvas and loop is initialised from a member above it.
  Engine engine;
  Scene& scene = engine.scenes.CreateScene("particles");
  Node& canvas = scene.CreateRoot("canvas");
  HeadlessLoop loop{engine};
  SpriteRef sparkle;
};

TEST_F(ParticlesTest, ARunIsTheSameEachTimeTheEffectStartsAndASeedMakesItsOwn) {
  const auto fountain = [this](const char* name, std::uint64_t seed) -> ParticleSystem& {
    Node& node = canvas.AddChild(name);
    ParticleSystem& effect = Effect(node);
    effect.burst = 8;
    effect.rate = 20;
    effect.speed = {20, 200};
    effect.spread = 360;
    effect.area = {100, 40};
    effect.seed = seed;
    node.SetActive(true);
    return effect;
  };
  ParticleSystem& effect = fountain("effect", 1);
  ParticleSystem& twin = fountain("twin", 1);
  ParticleSystem& other = fountain("other", 99);
  loop.Step(30);
  const std::vector<Vec2> first = Positions(effect);
  // More than the burst of 8, so particles born by the rate are compared too.
  ASSERT_GT(first.size(), 8u);
  EXPECT_EQ(Positions(twin), first);
  EXPECT_NE(Positions(other), first);
  // Hiding and showing the node must bring back the same positions, so the random sequence
  // restarts from the seed and does not run on.
  Node& node = effect.GetNode();
  node.SetActive(false);
  loop.Step(5);
  node.SetActive(true);  // shown again: the effect starts over
  loop.Step(30);
  EXPECT_EQ(Positions(effect), first);
}

TEST_F(ParticlesTest, ParticlesAreBornByBurstAndRateUpToTheCapAndDieAtTheEndOfTheirLife) {
  Node& node = canvas.AddChild("effect");
  ParticleSystem& effect = Effect(node);
  effect.burst = 5;
  effect.rate = 10;
  node.SetActive(true);
  loop.Step(1);
  EXPECT_EQ(effect.Particles().size(), 5u);
  // Half a second at 10 a second adds 5 to the burst of 5, and nothing has reached the age of one
  // second yet.
  loop.RunFor(0.5);
  EXPECT_EQ(effect.Particles().size(), 10u);
  loop.RunFor(2);  // the burst has died; the rate keeps about a second's worth alive
  EXPECT_NEAR(static_cast<double>(effect.Particles().size()), 10, 1);
  // The burst of 5 meets a cap of 4.
  effect.maxParticles = 4;
  effect.Restart();
  EXPECT_EQ(effect.Particles().size(), 4u);
}

TEST_F(ParticlesTest, MotionFollowsGravityAndLooksFollowTheParticlesLife) {
  Node& node = canvas.AddChild("effect");
  ParticleSystem& effect = Effect(node);
  effect.burst = 1;
  effect.lifetime = {2, 2};
  effect.speed = {30, 30};
  // Direction 0 points along x, so x comes from the speed alone and y from gravity alone.
  effect.direction = 0;
  effect.gravity = {0, -10};
  effect.size = {40, 40};
  effect.endSize = 0.5f;
  effect.startColor = {1, 1, 1, 1};
  effect.endColor = {1, 0, 0, 0};
  effect.fadeIn = 0.25f;
  node.SetActive(true);
  loop.Step(1);  // born
  const ParticleSystem::Particle& born = effect.Particles().at(0);
  EXPECT_LT(effect.ColorOf(born).a, 0.05f) << "it fades in";
  loop.RunFor(1);
  const ParticleSystem::Particle& p = effect.Particles().at(0);
  const float t = p.age;
  EXPECT_NEAR(t, 1, 0.02f);
  EXPECT_NEAR(p.position.x, 30 * t, 1e-3f);
  // Gravity gives 10 / 2 * t * t downwards. Adding it once a frame can be off by about 10 * (1/60)
  // / 2 = 0.08 after one second, inside the 0.15 allowed.
  EXPECT_NEAR(p.position.y, -5 * t * t, 0.15f);  // a frame's step off the exact curve at most
  // t / 2 is the part of the two-second life that is over. At t = 1 the size has gone half the way
  // from 40 to 20, which is 30, and alpha and green are at one half; the fade-in has ended by
  // then.
  EXPECT_NEAR(effect.SizeOf(p), 40 * (1 - 0.5f * t / 2), 1e-3f);
  EXPECT_NEAR(effect.ColorOf(p).a, 1 - t / 2, 1e-3f);
  EXPECT_NEAR(effect.ColorOf(p).g, 1 - t / 2, 1e-3f);
}

TEST_F(ParticlesTest, EachParticleIsDrawnAsAQuadOfTheSpriteFadedByItsGroupsAndTheTapPassesThrough) {
  Node& panel = canvas.AddChild("panel");
  panel.sizeDelta = {400, 400};
  panel.AddComponent<Image>();
  Node& node = panel.AddChild("effect");
  node.localPosition = {100, 50, 0};
  node.AddComponent<FadeGroup>().alpha = 0.5f;
  ParticleSystem& effect = Effect(node);
  effect.burst = 3;
  effect.size = {20, 20};
  node.SetActive(true);
  loop.Step(1);
  std::vector<DrawItem> items;
  BuildDrawList(engine, items);
  int particles = 0;
  for (const DrawItem& item : items) {
    // The panel has an item of its own in the list; just the effect's quads are counted.
    if (item.node != &node)
      continue;
    ++particles;
    EXPECT_EQ(item.sprite, sparkle);
    EXPECT_FLOAT_EQ(item.color.a, 0.5f);
    EXPECT_NEAR(item.rectMax.x - item.rectMin.x, 20, 0.5f);
    EXPECT_NEAR(item.world.Translation().x, node.Position().x, 1e-3f);
  }
  EXPECT_EQ(particles, 3);
  // Under the particles lies the panel, which the pointer finds.
  EXPECT_EQ(engine.input.HitTest(node.Position().xy()), &panel);
}

}  // namespace
