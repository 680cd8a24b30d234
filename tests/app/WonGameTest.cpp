#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "tests/app/SimScript.h"

namespace {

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

}  // namespace
