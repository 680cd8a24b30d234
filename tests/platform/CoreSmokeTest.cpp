#include <gtest/gtest.h>

#include "platform/Engine.h"

TEST(Core, Builds) {
  platform::Engine engine;
  platform::Scene& scene = engine.scenes.CreateScene("s");
  scene.CreateRoot("root");
  platform::HeadlessLoop loop(engine);
  loop.Step(3);
  EXPECT_EQ(engine.time.frameCount, 3u);
}
