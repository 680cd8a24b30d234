/*
 * Plays whole scripted games and checks how a won board changes the completedboards count in
 * platform.db. A test may first write a starting count into a scratch folder; the game then runs
 * against that folder, and the count is read back through a separately opened store. The folder
 * lasts for the whole test, so a second game starts from the first one's result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/local/LocalProgression.h"
#include "platform/local/PlatformRecords.h"
#include "tests/app/SimScript.h"

namespace {

namespace fs = std::filesystem;

// Seed 14 played to its win, with `before` run before the first frame; the last dump.
nlohmann::json PlayWonGame(const std::string& dataDir, const std::string& before = "") {
  std::ifstream file(fs::path(__FILE__).parent_path().parent_path() / "app" /
                     "WonGameSeed14.script");
  std::stringstream script;
  script << before << "\n" << file.rdbuf() << "\nwait 3\ndump\n";
  ScenarioOptions options;
  options.seed = 14;
  options.dataDir = dataDir;
  const Outcome outcome = RunScript(script.str(), options);
  // A failed run is reported with EXPECT because ASSERT cannot be used in a function that returns
  // a value. Without dumps the result is a null json, so back() is not called on an empty list.
  EXPECT_EQ(outcome.status, 0) << outcome.error;
  return outcome.dumps.empty() ? nlohmann::json() : nlohmann::json::parse(outcome.dumps.back());
}

class CompletedBoardsTest : public testing::Test {
 protected:
  CompletedBoardsTest() {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~CompletedBoardsTest() override { fs::remove_all(dir_); }

  // The game's count as the platform keeps it, or "" when it has none.
  std::string Kept() const {
    platform::PlatformRecords records((dir_ / "platform.db").string());
    platform::LocalProgression progression(records.Handle());
    platform::ProgressionValues values;
    std::string error;
    EXPECT_TRUE(progression.Read("PlayerData", {"completedboards"}, values, error)) << error;
    return values.count("completedboards") ? values["completedboards"] : "";
  }
  void Keep(const std::string& value) const {
    platform::PlatformRecords records((dir_ / "platform.db").string());
    platform::LocalProgression progression(records.Handle());
    std::string error;
    ASSERT_TRUE(progression.Update("PlayerData", {{"completedboards", value}}, error)) << error;
  }

  // Initialized before the constructor body, which needs the path. The process id keeps test
  // processes running side by side out of each other's folders.
  fs::path dir_ = fs::temp_directory_path() / ("brindle-boards-" + std::to_string(::getpid()));
};

// A board that finishes itself counts one, added to the count the match started with.
TEST_F(CompletedBoardsTest, EachWonBoardAddsOneToThePlatformsCount) {
  const nlohmann::json first = PlayWonGame(dir_.string());
  EXPECT_EQ(first["progression"]["updater"]["trickshotscore"], 1);
  EXPECT_EQ(first["progression"]["updater"]["staged"], nlohmann::json::object());
  EXPECT_EQ(Kept(), "1");
  PlayWonGame(dir_.string());
  EXPECT_EQ(Kept(), "2");
}

TEST_F(CompletedBoardsTest, AnAnswerNotYetArrivedOrNotANumberCountsNothing) {
  Keep("4");
  // The delay is set before the first frame and outlasts the game, so the win finds no starting
  // count: nothing is staged, and 4 is not overwritten with 1.
  const nlohmann::json late = PlayWonGame(dir_.string(), "platform delay progression 100000");
  EXPECT_EQ(late["progression"]["updater"]["hasCustom"], false);
  EXPECT_EQ(late["progression"]["updater"]["staged"], nlohmann::json::object());
  EXPECT_EQ(Kept(), "4");

  Keep("lots");
  PlayWonGame(dir_.string());
  EXPECT_EQ(Kept(), "lots");
}

// The update refused: the staged count stays in memory, the platform keeps what it had.
TEST_F(CompletedBoardsTest, AFailedUpdateKeepsTheStagedCount) {
  Keep("9");
  // The ten frames let the starting 9 arrive before the failure is armed, so it hits the write
  // instead: 9 + 1 = 10 is staged while 9 stays kept.
  const nlohmann::json dump = PlayWonGame(dir_.string(), "frames 10\nplatform fail progression 1");
  EXPECT_EQ(dump["progression"]["updater"]["staged"]["completedboards"], 10);
  EXPECT_EQ(Kept(), "9");
}

}  // namespace
