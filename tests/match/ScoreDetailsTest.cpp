#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "app/ScriptControls.h"
#include "match/ScoreDetails.h"
#include "match/Scoresummury.h"
#include "platform/Text.h"

namespace {

std::string TextOf(ScenarioRunner& runner, const std::string& path) {
  const platform::Node* node = FindNode(runner.GetEngine(), path);
  return node != nullptr ? node->GetComponent<platform::Text>()->text : "(none)";
}

// The won game of seed 14, its summary open, then its details: the list adds up to the score
// submitted and scrolls by its arrows and by a drag.
TEST(ScoreDetailsTest, TheDetailsListEveryAmountAndAddUpToTheSubmittedScore) {
  std::ifstream won(std::filesystem::path(__FILE__).parent_path() / ".." / "app" /
                    "WonGameSeed14.script");
  std::stringstream script;
  script << "seed 14\n" << won.rdbuf() << "wait 12\nbutton details\nframes 2\n";
  std::ostringstream out;
  ScenarioRunner runner({}, out);
  ASSERT_EQ(runner.RunScript(script), 0) << runner.Error();
  const Scoresummury* summary = Scoresummury::instance();
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(TextOf(runner, "Details/Total"), "Total " + std::to_string(summary->lastscore));
  EXPECT_EQ(TextOf(runner, "Details/Row0/What"), "10\u2663 turned over");
  EXPECT_EQ(TextOf(runner, "Details/Row0/Amount"), "+10");
  EXPECT_EQ(TextOf(runner, "Details/Row6/What"), "A\u2666  column 7 to foundation");

  const ScoreDetails* details =
      FindNode(runner.GetEngine(), "Details")->GetComponent<ScoreDetails>();
  ASSERT_TRUE(runner.Run("button details-down"));
  ASSERT_TRUE(runner.Run("frames 1"));
  EXPECT_EQ(details->FirstShown(), 10);
  ASSERT_TRUE(runner.Run("button details-up"));
  ASSERT_TRUE(runner.Run("frames 1"));
  EXPECT_EQ(details->FirstShown(), 0);
  // Dragged up by a little over three lines' height (70 units, 71.6 pixels at the canvas scale
  // of a 1080x1920 screen).
  ASSERT_TRUE(runner.Run("down 540,1000"));
  ASSERT_TRUE(runner.Run("frames 1"));
  for (const char* line : {"move 540,960", "move 540,900", "move 540,780"}) {
    ASSERT_TRUE(runner.Run(line));
    ASSERT_TRUE(runner.Run("frames 1"));
  }
  ASSERT_TRUE(runner.Run("up 540,780"));
  ASSERT_TRUE(runner.Run("frames 1"));
  EXPECT_EQ(details->FirstShown(), 3);
  ASSERT_TRUE(runner.Run("button details-close"));
  ASSERT_TRUE(runner.Run("frames 1"));
  EXPECT_FALSE(FindNode(runner.GetEngine(), "Details")->ActiveInHierarchy());
}

}  // namespace
