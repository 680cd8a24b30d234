#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Log.h"

TEST(Core, Builds) {
  platform::Engine engine;
  platform::Scene& scene = engine.scenes.CreateScene("s");
  scene.CreateRoot("root");
  platform::HeadlessLoop loop(engine);
  loop.Step(3);
  EXPECT_EQ(engine.time.frameCount, 3u);
}

// The programs choose the tournament platform; one that forgot must hear why it stopped, even
// from inside a test that keeps the log quiet.
TEST(Core, AskedForATournamentNoOneSetTheEngineStopsAndSaysWhy) {
  platform::LogCapture quiet;
  platform::Engine engine;
  EXPECT_DEATH(engine.TournamentPlatform(), "No tournament platform: Engine::SetTournament");
}
