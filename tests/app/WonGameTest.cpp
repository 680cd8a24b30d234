#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "assist/Autocomplete.h"
#include "platform/Log.h"
#include "tests/app/SimScript.h"

namespace {

std::vector<std::string> WonGameLines() {
  std::ifstream script(std::filesystem::path(__FILE__).parent_path() / "WonGameSeed14.script");
  std::vector<std::string> lines;
  for (std::string line; std::getline(script, line);)
    lines.push_back(line);
  return lines;
}

// Seed 14 played to its last move; `during` is run 60 frames into the automatic finish, `after`
// once the game has settled. Returns the final dump.
std::string PlayWonGame(const std::string& during, const std::string& after = "") {
  std::ostringstream out;
  ScenarioOptions options;
  options.seed = 14;
  ScenarioRunner runner(options, out);
  std::vector<std::string> lines = WonGameLines();
  EXPECT_EQ(lines.back(), "settle");
  lines.pop_back();
  for (const std::string& line : lines)
    EXPECT_TRUE(runner.Run(line)) << runner.Error();
  for (int frame = 0; frame < 600 && !Autocomplete::instance()->IsRunning(); ++frame)
    runner.Run("frames 1");
  EXPECT_TRUE(Autocomplete::instance()->IsRunning());
  runner.Run("frames 60");
  std::istringstream script(during + "\nsettle\nwait 3\n" + after + "\nsettle\nwait 3\n");
  EXPECT_EQ(runner.RunScript(script), 0) << runner.Error();
  return runner.Dump();
}

std::size_t FoundationCards(const std::string& dump) {
  std::size_t count = 0;
  for (int f = 0; f < 4; ++f) {
    const std::string cards = Between(dump, "\"Foundation" + std::to_string(f) + "\":[", "]");
    for (std::size_t at = cards.find("\"name\""); at != std::string::npos;
         at = cards.find("\"name\"", at + 1))
      ++count;
  }
  return count;
}

// While the finish plays the board out no control changes it, and once the game is won its score
// stands: the finish always ends won, with the score of a finish left alone. After the win the
// summary covers the bars, so only their keys still reach the controls.
TEST(WonGameTest, NoControlChangesTheFinishOrTheWonGame) {
  const std::string alone = PlayWonGame("");
  ASSERT_EQ(Between(alone, "\"isGameWon\":", ","), "true");
  const std::string score = Between(alone, "\"score\":", ",");
  struct Case {
    const char* during;
    const char* after;
  };
  for (const Case& c : {Case{"button undo", ""}, Case{"button undo\nframes 9\nbutton undo", ""},
                        Case{"key ctrl+z\nframes 3\nkey ctrl+z\nframes 3\nkey ctrl+z", ""},
                        Case{"button hint", ""}, Case{"key h\nframes 20\nbutton undo", ""},
                        Case{"", "key ctrl+z"}, Case{"", "key ctrl+z\nframes 30\nkey h"}}) {
    SCOPED_TRACE(std::string(c.during) + " / " + c.after);
    const std::string dump = PlayWonGame(c.during, c.after);
    EXPECT_EQ(Between(dump, "\"isGameWon\":", ","), "true");
    EXPECT_EQ(FoundationCards(dump), 52u);
    EXPECT_EQ(Between(dump, "\"score\":", ","), score);
    EXPECT_EQ(Between(dump, "\"finalscore\":", ","), score);
    EXPECT_EQ(Between(dump, "\"queue\":", "}"),
              "{\"status\":\"none\",\"current\":\"\",\"waiting\":0,\"cardsInMove\":0");
    EXPECT_EQ(Between(dump, "\"boardLocked\":", ","), "false");
  }
}

TEST(WonGameTest, PlayedDealEndsWonWithFullFoundationsAndTheScoreCounted) {
  std::ifstream script(std::filesystem::path(__FILE__).parent_path() / "WonGameSeed14.script");
  ASSERT_TRUE(script) << "no script beside the test";
  std::ostringstream out;
  ScenarioOptions options;
  options.seed = 14;
  ScenarioRunner runner(options, out);
  ASSERT_EQ(runner.RunScript(script), 0) << runner.Error();
  // The score labels count up for a moment after the automatic finish lands the last card.
  ASSERT_TRUE(runner.Run("wait 3")) << runner.Error();
  const std::string dump = runner.Dump();

  EXPECT_EQ(Between(dump, "\"isGameWon\":", ","), "true");
  for (int f = 0; f < 4; ++f) {
    const std::string pile = "Foundation" + std::to_string(f);
    const std::string cards = Between(dump, "\"" + pile + "\":[", "]");
    const std::string suit = Between(cards, "\"name\":\"", "_");
    std::size_t count = 0;
    for (std::size_t at = cards.find("\"name\":\""); at != std::string::npos;
         at = cards.find("\"name\":\"", at + 1)) {
      EXPECT_EQ(cards.compare(at + 8, suit.size() + 1, suit + "_"), 0) << pile << ": " << cards;
      ++count;
    }
    EXPECT_EQ(count, 13u) << pile;
    EXPECT_NE(cards.find("\"name\":\"" + suit + "_Ace\""), std::string::npos) << pile;
    EXPECT_NE(cards.find("\"name\":\"" + suit + "_King\""), std::string::npos) << pile;
  }
  const std::string score = Between(dump, "\"score\":", ",");
  EXPECT_EQ(Between(dump, "\"finalscore\":", ","), score);
  EXPECT_GT(std::stoi(score), 0);
  EXPECT_EQ(Between(dump, "\"inFlight\":", ","), "[]");
}

// The window's terminal hears only warnings and errors: a whole game played to its win and its
// summary, first board and tutorial included, has none to tell.
TEST(WonGameTest, AWholeWonGameLogsNoWarningOrError) {
  platform::LogCapture log;
  std::ostringstream out;
  ScenarioOptions options;
  options.seed = 14;
  ScenarioRunner runner(options, out);
  ASSERT_TRUE(runner.Run("boards 0"));
  ASSERT_TRUE(runner.Run("settle"));
  ASSERT_TRUE(runner.Run("key return"));  // closes the tutorial
  for (const std::string& line : WonGameLines())
    ASSERT_TRUE(runner.Run(line)) << runner.Error();
  ASSERT_TRUE(runner.Run("wait 5"));
  ASSERT_EQ(Between(runner.Dump(), "\"isGameWon\":", ","), "true");
  std::size_t said = 0;
  for (const platform::LogLine& line : log.Lines()) {
    if (line.level != platform::LogLevel::Info)
      ADD_FAILURE() << line.text;
    said += line.level == platform::LogLevel::Info ? 1 : 0;
  }
  EXPECT_GT(said, 0u) << "the log kept the game's own lines";
}

}  // namespace
