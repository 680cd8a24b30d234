#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "app/BoardProbe.h"
#include "app/MatchVerifier.h"
#include "app/ScenarioRunner.h"
#include "board/BoardManager.h"
#include "tests/shell/ShellFixture.h"

namespace {

using Json = nlohmann::json;

// The centre of a pile's place on the screen, as a script names a point.
std::string Centre(const Json& dump, const char* pile) {
  const Json& zone = dump["zones"][pile];
  return std::to_string(zone[0].get<int>() + zone[2].get<int>() / 2) + "," +
         std::to_string(zone[1].get<int>() + zone[3].get<int>() / 2);
}

bool TutorialShown(Shell& shell) {
  return shell.State()["panels"]["tutopanel"];
}

TEST(TutorialTest, TheFirstBoardShowsItTheBoardTakesNoInputUnderItAndATapClosesIt) {
  Shell shell;
  shell.Play("boards 0\nsettle\n");
  Json dump = shell.Dump();
  ASSERT_TRUE(dump["shell"]["panels"]["tutopanel"]);
  EXPECT_EQ(dump["shell"]["keys"]["gameplayedd"], 1);
  const std::string column = Centre(dump, "Tableau0");
  const std::string stock = Centre(dump, "Stock");

  // A drag from the first column's face-up card moves nothing: it closes the tutorial as any
  // press and release does. The countdown has waited all the while.
  shell.Play("wait 5\ndown " + column + "\nframes 1\nmove 540,900\nframes 1\nmove 540,1200\n" +
             "frames 1\nup 540,1200\nsettle\n");
  dump = shell.Dump();
  EXPECT_FALSE(dump["shell"]["panels"]["tutopanel"]);
  EXPECT_EQ(dump["moves"], 0);
  EXPECT_EQ(dump["piles"]["Tableau0"].size(), 1u);
  EXPECT_FALSE(dump["timerIsRunning"]);
  EXPECT_EQ(dump["timeRemaining"], 120);

  // Shown again as the board shows it: the tap on the stock's place is the tutorial's, nothing
  // is drawn and the clock has not started.
  BoardManager::instance()->tutopanel->SetActive(true);
  shell.Play("down " + stock + "\nup " + stock + "\nsettle\n");
  dump = shell.Dump();
  EXPECT_FALSE(dump["shell"]["panels"]["tutopanel"]);
  EXPECT_EQ(dump["piles"]["Waste"].size(), 0u);
  EXPECT_FALSE(dump["timerIsRunning"]);

  shell.Play("tap-stock\nsettle\n");
  dump = shell.Dump();
  EXPECT_EQ(dump["piles"]["Waste"].size(), 3u) << "the board plays";
  EXPECT_TRUE(dump["timerIsRunning"]) << "from the first move after the tutorial";
}

TEST(TutorialTest, ABoardAfterTheFirstShowsNoTutorial) {
  for (const auto& [line, counted] : {std::pair{"", 2}, {"boards 1", 2}, {"boards 6", 7}}) {
    SCOPED_TRACE(line);
    Shell shell;
    shell.Play(std::string(line) + "\nsettle\ntap-stock\nsettle\n");
    EXPECT_FALSE(TutorialShown(shell));
    EXPECT_EQ(shell.State()["keys"]["gameplayedd"], counted);
    EXPECT_EQ(shell.Dump()["piles"]["Waste"].size(), 3u);
  }
}

// Two tiles across in a portrait window, three in a landscape one, and the plate as large as the
// screen allows, after a turn too.
TEST(TutorialTest, ItsTilesGoTwoAcrossInPortraitAndThreeInLandscapeOnAPlateThatFillsTheScreen) {
  Shell shell;
  shell.Play("boards 0\nsize 540x960\nsettle\n");
  const auto rows = [&shell] {
    std::set<int> tops;
    for (const char* tile : {"Tile1", "Tile2", "Tile3", "Tile4", "Tile5", "Tile6"})
      tops.insert(static_cast<int>(BoardProbe::Bounds(shell.Node(tile)).max.y));
    return tops.size();
  };
  const auto fills = [&shell](platform::Vec2 screen) {
    const BoardProbe::Box plate = BoardProbe::Bounds(shell.Node("Tutorial"));
    const platform::Vec2 size = plate.max - plate.min;
    return plate.min.x >= 0 && plate.min.y >= 0 && plate.max.x <= screen.x &&
           plate.max.y <= screen.y && (size.x > 0.9f * screen.x || size.y > 0.9f * screen.y);
  };
  EXPECT_EQ(rows(), 3u);
  EXPECT_TRUE(fills({540, 960}));
  shell.Play("size 800x600\nframes 2\n");
  EXPECT_EQ(rows(), 2u);
  EXPECT_TRUE(fills({800, 600}));
}

// Return and Escape close it and nothing else; the window's close button closes it and then asks
// about leaving the match, as it would without it.
TEST(TutorialTest, ReturnAndEscapeCloseItAndTheCloseButtonGoesOnToAskAboutTheMatch) {
  for (const auto& [line, asks] :
       {std::pair{"key return", false}, {"key escape", false}, {"close", true}}) {
    SCOPED_TRACE(line);
    Shell shell;
    shell.Play(std::string("boards 0\nsettle\n") + line + "\nframes 3\n");
    const Json dump = shell.Dump();
    EXPECT_FALSE(dump["shell"]["panels"]["tutopanel"]);
    EXPECT_EQ(dump["endgame"]["shown"], asks);
    EXPECT_FALSE(dump["quit"]);
    EXPECT_FALSE(dump["timerIsRunning"]);
  }
}

// A recorded first board says so, and replays to the same game: without the line its closing tap
// would draw from the stock instead.
TEST(TutorialTest, ARecordingOfAFirstBoardReplaysWithItsTutorialAndVerifies) {
  std::ostringstream recording;
  Json played;
  {
    std::ostringstream out;
    ScenarioRunner runner({}, out);
    runner.RecordTo(recording);
    ASSERT_TRUE(runner.Run("boards 0"));
    ASSERT_TRUE(runner.Run("settle"));
    const std::string stock = Centre(Json::parse(runner.Dump()), "Stock");
    for (const std::string& line : {"down " + stock, "up " + stock, std::string("settle"),
                                    std::string("tap-stock"), std::string("settle")})
      ASSERT_TRUE(runner.Run(line)) << runner.Error();
    played = Json::parse(runner.Dump());
    for (const char* line : {"button endgame", "wait 1", "button endgame-confirm", "wait 2"})
      ASSERT_TRUE(runner.Run(line)) << runner.Error();
  }
  const std::string text = recording.str();
  ASSERT_EQ(text.rfind("seed 1\nsize 1080x1920\nboards 0\n", 0), 0u) << text.substr(0, 60);

  const auto replay = [](const std::string& script) {
    std::ostringstream out;
    ScenarioRunner runner({}, out);
    std::istringstream in(script);
    EXPECT_EQ(runner.RunScript(in), 0) << runner.Error();
    return Json::parse(runner.Dump());
  };
  EXPECT_EQ(replay(text)["piles"]["Stock"], played["piles"]["Stock"]);
  std::string withoutTheLine = text;
  withoutTheLine.erase(withoutTheLine.find("boards 0\n"), 9);
  EXPECT_EQ(replay(withoutTheLine)["piles"]["Stock"].size(), 18u) << "the closing tap drew too";

  std::istringstream in(text);
  const Verification verified = VerifyRecording(in, std::nullopt);
  ASSERT_EQ(verified.status, 0) << verified.error;
  EXPECT_EQ(Json::parse(verified.report)["moves"], played["moves"]);
}

}  // namespace
