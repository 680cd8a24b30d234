/*
 * Checks that the platform's statistics are worked out from the match records, and that the game's
 * own values are stored beside them. Play sends a score through PlatformRecords in the order the
 * records need: enter, submit, resolve. Statistics then reads the totals through a
 * LocalProgression built on the same database handle, so the two classes meet only in the
 * database. The last test ages a file by hand with SQLite and opens it again to see it migrated.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/local/LocalProgression.h"
#include "platform/local/PlatformRecords.h"

namespace {

using platform::LocalProgression;
using platform::MatchEntry;
using platform::PlatformRecords;
using platform::ProgressionValues;

const std::vector<std::string> kStatistics = {
    "games_played",        "cash_games_played", "games_won",    "cash_games_won",
    "best_score_lifetime", "average_score",     "player_level", "arenix_level"};

// One match of the code, its score submitted and answered.
void Play(PlatformRecords& records, const std::string& code, bool cash, const std::string& score) {
  // Enter fills the entry id that Submit needs, and Submit the submission id that Resolve needs. A
  // failed ASSERT here leaves Play alone; the calling test goes on.
  std::int64_t entry = 0, submission = 0;
  std::string error;
  ASSERT_TRUE(records.Enter({1, 120, cash, code, cash ? 100 : 0, cash ? 180 : 0}, entry, error))
      << error;
  ASSERT_TRUE(records.Submit(entry, score, "2026-01-01 12:00:00", "", submission, error)) << error;
  platform::Submission answer;
  ASSERT_TRUE(records.Resolve(submission, std::nullopt, answer, error)) << error;
}

ProgressionValues Statistics(const PlatformRecords& records) {
  ProgressionValues values;
  std::string error;
  // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(
      LocalProgression(records.Handle()).Read("DefaultPlayerData", kStatistics, values, error));
  return values;
}

// A match is won by the best score its code has on this machine (the earlier of a tie), above 0;
// a failed or unparsable submission is no game played.
TEST(LocalProgressionTest, TheStatisticsComeFromTheCountedSubmissions) {
  PlatformRecords records("");
  // With no match played the counts and scores read "0" but both levels start at "1"; all values
  // are text.
  EXPECT_EQ(Statistics(records), (ProgressionValues{{"games_played", "0"},
                                                    {"cash_games_played", "0"},
                                                    {"games_won", "0"},
                                                    {"cash_games_won", "0"},
                                                    {"best_score_lifetime", "0"},
                                                    {"average_score", "0"},
                                                    {"player_level", "1"},
                                                    {"arenix_level", "1"}}));
  Play(records, "AAAA", false, "300");
  Play(records, "AAAA", false, "500");  // beats the first: that one no longer wins
  Play(records, "BBBB", true, "200");
  Play(records, "CCCC", true, "0");      // played, not won
  Play(records, "DDDD", false, "many");  // never counted
  Play(records, "EEEE", false, "250");
  // Counted are 300, 500, 200, 0 and 250: 1250 over 5 games makes the average 250. AAAA (by its
  // 500), BBBB and EEEE are won, and of the two cash games only BBBB.
  const ProgressionValues stats = Statistics(records);
  EXPECT_EQ(stats.at("games_played"), "5");
  EXPECT_EQ(stats.at("cash_games_played"), "2");
  EXPECT_EQ(stats.at("games_won"), "3");
  EXPECT_EQ(stats.at("cash_games_won"), "1");
  EXPECT_EQ(stats.at("best_score_lifetime"), "500");
  EXPECT_EQ(stats.at("average_score"), "250");
  EXPECT_EQ(stats.at("player_level"), "2");
  EXPECT_EQ(stats.at("arenix_level"), "2");
}

TEST(LocalProgressionTest, TheGamesValuesAreKeptAsSentAndTheStatisticsAreReadOnly) {
  PlatformRecords records("");
  LocalProgression progression(records.Handle());
  std::string error;
  ProgressionValues values;
  // A key that was never stored is left out of the values, and the read still succeeds.
  ASSERT_TRUE(progression.Read("PlayerData", {"completedboards"}, values, error));
  EXPECT_TRUE(values.empty());
  // The leading zeros show that the value is kept as text, not turned into a number.
  ASSERT_TRUE(progression.Update("PlayerData", {{"completedboards", "007"}}, error));
  ASSERT_TRUE(progression.Read("PlayerData", {"completedboards", "other"}, values, error));
  EXPECT_EQ(values, (ProgressionValues{{"completedboards", "007"}}));
  EXPECT_FALSE(progression.Update("DefaultPlayerData", {{"games_won", "99"}}, error));
  EXPECT_EQ(error, "\"DefaultPlayerData\" is kept by the platform");
  EXPECT_FALSE(progression.Read("Elsewhere", {"x"}, values, error));
}

// A file of the previous version gains the progression's tables and keeps its matches.
TEST(LocalProgressionTest, AnEarlierFileIsMigrated) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("brindle-progress-" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(path);
  {
    // The inner scope closes the records before SQLite opens the same file below.
    PlatformRecords records(path.string());
    Play(records, "AAAA", false, "300");
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
  // Without these two tables and with user_version back at 1, the file looks like an earlier one
  // to the next PlatformRecords.
  ASSERT_EQ(sqlite3_exec(db,
                         "DROP TABLE player_progress; DROP TABLE player_installed; "
                         "PRAGMA user_version = 1;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  PlatformRecords records(path.string());
  ASSERT_TRUE(records.Persistent()) << records.Notice();
  EXPECT_EQ(Statistics(records).at("games_won"), "1");
  std::string error;
  ProgressionValues values;
  EXPECT_TRUE(
      LocalProgression(records.Handle()).Update("PlayerData", {{"completedboards", "1"}}, error))
      << error;
  EXPECT_TRUE(LocalProgression(records.Handle())
                  .Read("DefaultPlayerData", {"install_date"}, values, error));
  EXPECT_EQ(values.at("install_date").size(), 19u);  // "YYYY-MM-DD HH:MM:SS"
  std::filesystem::remove(path);
}

}  // namespace
