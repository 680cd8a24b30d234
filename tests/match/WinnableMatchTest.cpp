#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "app/ScriptControls.h"
#include "app/WinnableCheck.h"
#include "platform/Text.h"

using Json = nlohmann::json;

namespace {

// The whole game headless from its boot, with the lobby's check of deals the program gives it.
class WinnableFlow {
 public:
  WinnableFlow() : runner_(Boot(), out_) {}

  void Play(const std::string& script) {
    std::istringstream in(script);
    ASSERT_EQ(runner_.RunScript(in), 0) << runner_.Error();
  }
  Json Dump() { return Json::parse(runner_.Dump()); }
  std::string TextOf(const char* node) {
    const platform::Node* found = FindNode(runner_.GetEngine(), node);
    return found != nullptr ? found->GetComponent<platform::Text>()->text
                            : "(no " + std::string(node) + ")";
  }
  // A practice match from the lobby, played to its results; its seed.
  std::uint32_t PracticeToResults() {
    Play("button practice\nsettle\n");
    const Json board = Dump();
    EXPECT_EQ(board["scene"], "Board");
    Play("tap-stock\nsettle\nbutton endgame\nwait 1\nbutton endgame-confirm\nwait 10\n");
    // Every few matches the house advertisement shows before the summary.
    if (Dump()["controls"].contains("ad-close"))
      Play("button ad-close\nwait 1\n");
    Play("button submit\nwait 0.5\n");
    EXPECT_EQ(Dump()["scene"], "Results");
    return board["match"]["seed"].get<std::uint32_t>();
  }

 private:
  static ScenarioOptions Boot() {
    ScenarioOptions options;
    options.boot = true;
    options.width = 540;
    options.height = 960;
    options.launches = 2;
    return options;
  }

  std::ostringstream out_;
  ScenarioRunner runner_;
};

std::string Said(std::optional<bool> winnable) {
  return !winnable ? "" : *winnable ? "The deal was winnable" : "The deal cannot be won";
}

TEST(WinnableMatchTest, TheLobbyDealsWinnableDealsByDefaultAndAnyDealOnceSwitched) {
  WinnableFlow game;
  game.Play("frames 1\nwait 3\nbutton play\nwait 0.5\n");
  EXPECT_EQ(game.TextOf("WinnableButton/Label"), "Winnable deals");
  for (int match = 0; match < 3; ++match) {
    SCOPED_TRACE(match);
    const std::uint32_t seed = game.PracticeToResults();
    EXPECT_EQ(WinnableSeed(seed), true) << "seed " << seed;
    EXPECT_EQ(game.TextOf("Deal"), "The deal was winnable");
    game.Play("button lobby\nwait 0.5\n");
  }

  game.Play("button winnable\nwait 0.5\n");
  EXPECT_EQ(game.TextOf("WinnableButton/Label"), "Any deal");
  const std::uint32_t seed = game.PracticeToResults();
  EXPECT_EQ(game.TextOf("Deal"), Said(WinnableSeed(seed))) << "seed " << seed;
  game.Play("button lobby\nwait 0.5\n");
  EXPECT_EQ(game.TextOf("WinnableButton/Label"), "Any deal") << "the choice stays";
}

}  // namespace
