#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/ApplicationPauseWatcher.h"
#include "platform/Engine.h"

using namespace platform;

namespace {

// Stands in for a card: it registers its forced end of dragging when it is created.
class Dragger : public Component {
 public:
  explicit Dragger(std::vector<std::string>& journal) : journal_(journal) {}

 protected:
  void OnCreate() override {
    // The component's own address is the owner key under which the registration is filed.
    ApplicationPauseWatcher::RegisterOnAppPauseCB(
        {this, [this] { journal_.push_back("stop " + GetNode().name); }});
  }

 private:
  std::vector<std::string>& journal_;
};

class ApplicationPauseWatcherTest : public testing::Test {
 protected:
  Scene& BoardWithCards(const std::string& name, std::vector<std::string> cards) {
    Scene& scene = engine.scenes.CreateScene(name);
    Node& board = scene.CreateRoot("board");
    // Added before the cards, because each card registers in its own OnCreate.
    board.AddComponent<ApplicationPauseWatcher>();
    for (const std::string& card : cards)
      board.AddChild(card).AddComponent<Dragger>(journal);
    return scene;
  }
  void Pause(bool paused) {
    engine.input.Pause(paused);
    loop.Step();
  }

  Engine engine;
  HeadlessLoop loop{engine};
  std::vector<std::string> journal;
};

TEST_F(ApplicationPauseWatcherTest, APauseRunsEveryCallbackOnceInRegistrationOrder) {
  BoardWithCards("board", {"clubs_Two", "hearts_Ten", "spades_Ace"});
  loop.Step();

  Pause(true);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"stop clubs_Two", "stop hearts_Ten", "stop spades_Ace"}));

  journal.clear();
  // Coming back from a pause must not run the callbacks again.
  Pause(false);
  EXPECT_TRUE(journal.empty());
}

TEST_F(ApplicationPauseWatcherTest, UnregisteringTakesBackTheOwnersLastRegistration) {
  BoardWithCards("board", {});
  // Only the addresses of these two serve, as owner keys; their values are never read.
  int a = 0, b = 0;
  std::vector<std::string> calls;
  ApplicationPauseWatcher::RegisterOnAppPauseCB({&a, [&] { calls.push_back("a1"); }});
  ApplicationPauseWatcher::RegisterOnAppPauseCB({&b, [&] { calls.push_back("b"); }});
  ApplicationPauseWatcher::RegisterOnAppPauseCB({&a, [&] { calls.push_back("a2"); }});
  // Owner a has registered twice: this drops a2 and leaves a1 in its place ahead of b.
  ApplicationPauseWatcher::UnregisterOnAppPauseCB(&a);
  ApplicationPauseWatcher::UnregisterOnAppPauseCB(&calls);  // never registered: nothing

  Pause(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b"}));
}

TEST_F(ApplicationPauseWatcherTest, ANewSceneNeverReachesTheCardsOfTheSceneBeforeIt) {
  BoardWithCards("first", {"clubs_Two", "hearts_Ten"});
  // Both scenes' cards registered, so a callback left from the first would show up as an extra
  // "stop" line.
  BoardWithCards("second", {"diamonds_Queen"});  // the first scene and its cards are destroyed
  loop.Step();

  Pause(true);
  EXPECT_EQ(journal, std::vector<std::string>{"stop diamonds_Queen"});
}

}  // namespace
