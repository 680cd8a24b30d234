/*
 * Drives complete games by feeding text scripts to a scenario runner and checks what a player
 * would see. Each test builds its own GameFlow, and successive Play calls continue the same run,
 * so a script has to start on the screen where the last one stopped. The waits between button
 * lines give scene changes and answers time to arrive before the next step. Results are read back
 * in three ways: the runner's JSON dump, the text on named nodes, and the embedded tournament
 * platform's own records.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"
#include "app/ScriptControls.h"
#include "platform/Text.h"
#include "platform/TextField.h"
#include "platform/local/LocalTournament.h"

using Json = nlohmann::json;

namespace {

// The whole game headless, as the window starts it: boot, the title menu, the platform's lobby,
// a match, its summary and the platform's results.
class GameFlow {
 public:
  explicit GameFlow(ScenarioOptions options = Boot()) : runner_(options, out_) {}

  static ScenarioOptions Boot() {
    ScenarioOptions options;
    options.boot = true;
    options.width = 540;
    options.height = 960;
    // A player past the first launches, which open their prompts over the menu.
    options.launches = 2;
    return options;
  }

  // A failed ASSERT here returns from Play alone, so the calling test still goes on to its next
  // line.
  void Play(const std::string& script) {
    std::istringstream in(script);
    ASSERT_EQ(runner_.RunScript(in), 0) << runner_.Error();
  }
  Json Dump() { return Json::parse(runner_.Dump()); }
  std::string Scene() { return Dump()["scene"].get<std::string>(); }
  // A missing node yields a placeholder with its name, so a failed comparison says which node was
  // absent.
  std::string TextOf(const char* node) {
    const platform::Node* found = FindNode(runner_.GetEngine(), node);
    return found != nullptr ? found->GetComponent<platform::Text>()->text
                            : "(no " + std::string(node) + ")";
  }
  // The cast to a reference throws std::bad_cast if the engine runs on another tournament
  // platform.
  platform::LocalTournament& Platform() {
    return dynamic_cast<platform::LocalTournament&>(runner_.GetEngine().TournamentPlatform());
  }
  std::vector<std::string> Tableau() {
    std::vector<std::string> cards;
    // Held in a local because items() only refers to the JSON it walks; the dump has to outlive
    // the loop.
    const Json dump = Dump();
    // The JSON object iterates its keys in sorted order, so the lists of two games can be compared
    // element by element.
    for (const auto& [pile, list] : dump["piles"].items()) {
      if (pile.starts_with("Tableau")) {
        for (const Json& card : list)
          cards.push_back(pile + ":" + card["name"].get<std::string>());
      }
    }
    return cards;
  }

  // Up to the lobby, from the start of the program.
  void ToLobby() { Play("frames 1\nwait 3\nbutton play\nwait 0.5\n"); }

 private:
  // Declared before runner_, which is constructed with it: the stream is built first and destroyed
  // last.
  std::ostringstream out_;
  ScenarioRunner runner_;
};

// Needs a match in play, and leaves the game on the platform's results.
constexpr const char* kEndAndSubmit =
    "button endgame\nwait 1\nbutton endgame-confirm\nwait 10\nbutton submit\nwait 0.5\n";

TEST(GameFlowTest, FromTheMenuThroughAPracticeMatchToItsResultsAndBack) {
  GameFlow game;
  game.Play("frames 2\n");
  EXPECT_EQ(game.Scene(), "Menu") << "the boot loads the menu in the background";
  game.Play("wait 3\nbutton play\n");
  EXPECT_EQ(game.Platform().Launches(), 1);
  EXPECT_EQ(game.Platform().BackgroundMusic(), "bgmusic.mp3");
  game.Play("wait 0.5\n");
  ASSERT_EQ(game.Scene(), "Lobby");
  EXPECT_EQ(game.TextOf("Balance"), "1000 coins");

  game.Play("button practice\nsettle\n");
  Json board = game.Dump();
  ASSERT_EQ(board["scene"], "Board");
  EXPECT_EQ(board["match"]["kind"], "practice");
  EXPECT_EQ(board["match"]["length"], 120);
  ASSERT_TRUE(board["match"]["code"].is_string());

  game.Play("tap-stock\nsettle\n");
  game.Play(kEndAndSubmit);
  ASSERT_EQ(game.Scene(), "Results");
  EXPECT_EQ(game.TextOf("Row0/Player"), "Player");
  EXPECT_EQ(game.TextOf("Row0/Rank"), "1");
  EXPECT_EQ(game.TextOf("Row0/Score"), std::to_string(*game.Platform().CountedScore()));
  // The code comes from the dump taken while the match was on the board; its length of 120 seconds
  // reads as 2 min.
  EXPECT_EQ(game.TextOf("Match"),
            "Practice match · 2 min · " + board["match"]["code"].get<std::string>());

  game.Play("button menu\nwait 0.5\n");
  EXPECT_EQ(game.Scene(), "Menu");
  // The lobby again, and a second match from the results' "Play again".
  game.Play("wait 3\nbutton play\nwait 0.5\nbutton practice\nsettle\n");
  game.Play(kEndAndSubmit);
  game.Play("button lobby\nwait 0.5\n");
  EXPECT_EQ(game.Scene(), "Lobby");
}

TEST(GameFlowTest, ACodeTypedIntoTheLobbyDealsItsMatchAndAMistypedOneIsRefusedThere) {
  const std::string code = "P4RX-96C3";  // seed 14, 2 min, practice
  ScenarioOptions direct;
  direct.width = 540;
  direct.height = 960;
  GameFlow byCommandLine(direct);
  byCommandLine.Play("match " + code + "\nsettle\n");
  const std::vector<std::string> dealt = byCommandLine.Tableau();

  GameFlow game;
  game.ToLobby();
  // The accepted code has to come last, since it leaves the lobby that the other rounds type in.
  // It also shows that lower case and a space (%20) in place of the dash will do.
  const struct {
    const char* typed;
    bool refused;
  } cases[] = {{"P4RX-96C4", true}, {"P4RX", true}, {"p4rx%2096c3", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The field is emptied with Backspace, as a person would.
    game.Play("button code\n");
    // Twelve presses outnumber the nine characters of the longest code typed here.
    for (int i = 0; i < 12; ++i)
      game.Play("key backspace\nframes 1\n");
    game.Play(std::string("type ") + c.typed + "\nframes 1\nbutton join\nwait 0.5\n");
    if (c.refused) {
      EXPECT_EQ(game.Scene(), "Lobby");
      EXPECT_FALSE(game.TextOf("Message").empty());
      EXPECT_NE(game.TextOf("Message"), "Dealing…");
    }
  }
  game.Play("settle\n");
  const Json board = game.Dump();
  ASSERT_EQ(board["scene"], "Board");
  EXPECT_EQ(board["match"]["code"], code);
  EXPECT_EQ(board["match"]["seed"], 14);
  EXPECT_EQ(game.Tableau(), dealt);
}

TEST(GameFlowTest, TheLobbyKeepsANewNameAndPlaysCashForItsFeeAndLengthAsChosen) {
  GameFlow game;
  game.ToLobby();
  game.Play("button name\n");
  // Six presses clear the default name, "Player", so the save that follows is of an empty one.
  for (int i = 0; i < 6; ++i)
    game.Play("key backspace\nframes 1\n");
  game.Play("button save-name\nwait 0.2\n");
  EXPECT_EQ(game.TextOf("Message"), "Type a name first.");
  game.Play("button name\ntype Ann%20Lee\nframes 1\nbutton save-name\nwait 0.2\n");
  EXPECT_EQ(game.TextOf("Message"), "Name saved.");

  game.Play("button length\nframes 1\n");
  EXPECT_EQ(game.TextOf("LengthButton/Label"), "3 min");
  game.Play("button cash\nsettle\n");
  const Json board = game.Dump();
  ASSERT_EQ(board["scene"], "Board");
  EXPECT_EQ(board["match"]["kind"], "cash");
  EXPECT_EQ(board["match"]["length"], 180);
  game.Play(kEndAndSubmit);
  ASSERT_EQ(game.Scene(), "Results");
  EXPECT_EQ(game.TextOf("Row0/Player"), "Ann Lee");
  // From the 1000 coins at the start, a balance of 1080 after winning 180 means a fee of 100: 1000
  // - 100 + 180.
  EXPECT_EQ(game.TextOf("Summary"), "You won 180 coins · Balance 1080 coins");
}

}  // namespace
