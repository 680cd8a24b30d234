/*
 * Checks how scenes replace one another: a load is merely requested when called, and the swap
 * happens as the loop steps. The fixture registers three scenes, and each builder makes a root
 * with a marker. The markers report their end to a shared counter, which tells the tests how many
 * old scenes were torn down.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Log.h"

using namespace platform;

namespace {

class Marker : public Component, public OnePerScene<Marker> {
 public:
  explicit Marker(int& destroyed) : destroyed_(destroyed) {}

 protected:
  void OnDestroy() override { ++destroyed_; }

 private:
  int& destroyed_;
};

class SceneManagerTest : public ::testing::Test {
 protected:
  SceneManagerTest() {
    for (const char* name : {"Boot", "Menu", "Board"}) {
      // The order of registration gives the build index: Boot 0, Menu 1, Board 2. The captured
      // name is a pointer to a literal, so it outlives the loop.
      engine.scenes.AddToBuild(name, [this, name](Scene& scene) {
        scene.CreateRoot(std::string(name) + "Root").AddComponent<Marker>(destroyed);
      });
    }
  }

  std::string ActiveName() const {
    return engine.scenes.ActiveScene() ? engine.scenes.ActiveScene()->Name() : "";
  }

  Engine engine;
  HeadlessLoop loop{engine};
  int destroyed = 0;
};

TEST_F(SceneManagerTest, LoadsByIndexAndNameAtTheNextFrame) {
  ASSERT_TRUE(engine.scenes.LoadScene(1));
  EXPECT_EQ(ActiveName(), "") << "a load takes effect at the start of the next frame";
  loop.Step();
  EXPECT_EQ(ActiveName(), "Menu");
  EXPECT_EQ(engine.scenes.ActiveScene()->BuildIndex(), 1);
  ASSERT_NE(Marker::instance(), nullptr);

  ASSERT_TRUE(engine.scenes.LoadScene("Board"));
  loop.Step();
  EXPECT_EQ(ActiveName(), "Board");
  EXPECT_EQ(destroyed, 1) << "the old scene's components were destroyed";
  // The end of the old marker must not clear the instance that the new scene's marker has taken.
  EXPECT_EQ(&Marker::instance()->GetScene(), engine.scenes.ActiveScene());
}

TEST_F(SceneManagerTest, LoadsInTheBackgroundOverAFrame) {
  auto load = engine.scenes.LoadSceneInBackground(2);
  ASSERT_NE(load, nullptr);
  bool completed = false;
  // Set before the first step, so it can't miss the completion.
  load->completed = [&] { completed = true; };
  loop.Step();
  EXPECT_FALSE(load->isDone);
  EXPECT_GT(load->progress, 0);
  loop.Step();
  EXPECT_TRUE(load->isDone);
  EXPECT_TRUE(completed);
  EXPECT_EQ(ActiveName(), "Board");
}

TEST_F(SceneManagerTest, UnknownScenesAreRefusedWithALogLine) {
  LogCapture log;
  EXPECT_FALSE(engine.scenes.LoadScene(7));
  EXPECT_FALSE(engine.scenes.LoadScene(-1));
  EXPECT_FALSE(engine.scenes.LoadScene("Nowhere"));
  // 3 is the first index past the end.
  EXPECT_EQ(engine.scenes.LoadSceneInBackground(3), nullptr);
  EXPECT_TRUE(log.Contains("No scene with build index 7 (the build has 3)"));
  EXPECT_TRUE(log.Contains("No scene named \"Nowhere\" in the build"));
  loop.Step();
  EXPECT_EQ(ActiveName(), "");
}

TEST_F(SceneManagerTest, KeptNodesSurviveLoads) {
  engine.scenes.LoadScene("Menu");
  loop.Step();
  Node& bridge = engine.scenes.ActiveScene()->CreateRoot("Bridge");
  class Bridge : public Component, public OnePerScene<Bridge> {};
  auto& component = bridge.AddComponent<Bridge>();
  // The node moves to the persistent scene, so loading Board destroys Menu's marker alone and
  // references to the bridge stay valid.
  engine.scenes.KeepAcrossLoads(bridge);

  engine.scenes.LoadScene("Board");
  loop.Step();
  EXPECT_EQ(Bridge::instance(), &component);
  EXPECT_EQ(&bridge.GetScene(), &engine.scenes.PersistentScene());
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
