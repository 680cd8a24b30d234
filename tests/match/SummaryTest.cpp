#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "app/ScenarioRunner.h"
#include "platform/local/LocalTournament.h"
#include "scoring/MatchStatistics.h"
#include "tests/app/SimScript.h"

using Json = nlohmann::json;

namespace {

// One match through the scenario runner: the real board scene, the summary and the end-game
// panel as a player reaches them, and the embedded platform answering.
class Match {
 public:
  explicit Match(ScenarioOptions options = {}) : runner_(options, out_) {}

  void Play(std::string_view script) {
    std::istringstream lines{std::string(script)};
    for (std::string line; std::getline(lines, line);) {
      if (!runner_.Run(line))
        ADD_FAILURE() << runner_.Error();
    }
  }
  Json Dump() { return Json::parse(runner_.Dump()); }
  Json Summary() { return Dump()["summary"]; }
  MatchStatistics& Stats() const { return *MatchStatistics::instance(); }
  platform::LocalTournament& Platform() {
    return dynamic_cast<platform::LocalTournament&>(runner_.GetEngine().TournamentPlatform());
  }
  platform::KeyValueStore& Store() { return runner_.GetEngine().Store(); }
  platform::Engine& GetEngine() { return runner_.GetEngine(); }

 private:
  std::ostringstream out_;
  ScenarioRunner runner_;
};

// Ends the match through the end-game panel, as a player does: open it, wait for it, confirm.
constexpr std::string_view kEndGame = "button endgame\nwait 0.5\nbutton endgame-confirm\n";

class TempDir {
 public:
  TempDir() : path_(std::filesystem::temp_directory_path() / ("brindle-summary-" + Unique())) {
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string Path() const { return path_.string(); }

 private:
  static std::string Unique() {
    static int n = 0;
    return std::to_string(::getpid()) + "-" + std::to_string(++n);
  }
  std::filesystem::path path_;
};

TEST(SummaryTest, AnEndGameRightAfterAMoveSubmitsThePointsWhoseLabelsStillFly) {
  Match match;  // seed 1 deals the Ace of diamonds on a face-down card of the second column
  match.Play("settle\ntap diamonds_Ace\n");
  match.Play(kEndGame);
  match.Play("wait 0.5\n");  // the summary's opening has fixed the submitted score
  const Json summary = match.Summary();
  // 130 for an Ace from a column to its foundation, 10 for the card it turned over; the labels
  // take 0.9 s to land, so the shown total still lacked them when the panel was confirmed.
  EXPECT_EQ(summary["trickscore"], 140);
  const int bonus = summary["timebonusscore"];
  EXPECT_GT(bonus, 110);
  EXPECT_EQ(summary["lastscore"], 140 + bonus);
  ASSERT_EQ(summary["submissions"].size(), 1u);
  EXPECT_EQ(summary["submissions"][0]["score"], std::to_string(140 + bonus));
  match.Play("wait 5\n");
  EXPECT_EQ(match.Summary()["finalscore"], 140 + bonus);
  EXPECT_EQ(match.Platform().CountedScore(), 140 + bonus);
}

TEST(SummaryTest, AWonBoardSubmitsEveryPointEarnedAndItsTimeBonusOnce) {
  std::ifstream file(std::filesystem::path(__FILE__).parent_path().parent_path() / "app" /
                     "WonGameSeed14.script");
  ASSERT_TRUE(file) << "no won game script";
  std::stringstream script;
  script << file.rdbuf();
  ScenarioOptions options;
  options.seed = 14;
  Match match(options);
  match.Play(script.str());
  match.Play("wait 1\n");
  const Json dump = match.Dump();
  const Json& summary = dump["summary"];
  ASSERT_TRUE(summary["shown"]);
  ASSERT_TRUE(dump["isGameWon"]);
  // The board added the whole seconds left to the running total; the summary counts them once.
  const int bonus = static_cast<int>(std::trunc(static_cast<double>(dump["timeRemaining"])));
  EXPECT_EQ(summary["timebonusscore"], bonus);
  EXPECT_EQ(summary["lastscore"], dump["score"]);
  EXPECT_EQ(summary["trickscore"], static_cast<int>(dump["score"]) - bonus);
  match.Play("wait 6\n");
  EXPECT_EQ(match.Summary()["finalscore"], dump["score"]);
  EXPECT_EQ(match.Platform().CountedScore(), static_cast<int>(dump["score"]));
}

TEST(SummaryTest, TheTimeUpOpensTheSummaryTwoPointEightSecondsLaterWithNoBonus) {
  ScenarioOptions options;
  options.matchLength = 5;
  Match match(options);
  match.Play("settle\ntap diamonds_Ace\nwait 5.1\n");  // the tap's sound starts the countdown
  const Json up = match.Dump();
  EXPECT_EQ(up["timeRemaining"], 0);
  // The board takes no more moves: nothing after the time up scores.
  match.Play("tap-stock\nwait 0.5\n");
  EXPECT_EQ(match.Dump()["moves"], up["moves"]);
  match.Play("wait 2.1\n");
  EXPECT_FALSE(match.Summary()["shown"]);
  match.Play("wait 0.4\n");
  const Json summary = match.Summary();
  EXPECT_TRUE(summary["shown"]);
  EXPECT_EQ(summary["timebonusscore"], 0);
  match.Play("wait 0.5\n");
  EXPECT_EQ(match.Summary()["lastscore"], 140);
}

struct BonusCase {
  const char* name;
  int score;
  bool bonus;
};

class BonusRuleTest : public testing::TestWithParam<BonusCase> {};

TEST_P(BonusRuleTest, TheTimeBonusNeedsAHundredPoints) {
  Match match;
  match.Play("settle\ntap-stock\nsettle\n");
  match.Stats().score = GetParam().score;
  match.Play(kEndGame);
  match.Play("wait 0.5\n");
  const Json dump = match.Dump();
  const int left = static_cast<int>(std::trunc(static_cast<double>(dump["timeRemaining"])));
  const int bonus = GetParam().bonus ? left : 0;
  EXPECT_EQ(dump["summary"]["timebonusscore"], bonus);
  EXPECT_EQ(dump["summary"]["lastscore"], GetParam().score + bonus);
}

INSTANTIATE_TEST_SUITE_P(Scores, BonusRuleTest,
                         testing::Values(BonusCase{"Below", 95, false},
                                         BonusCase{"Exactly", 100, true},
                                         BonusCase{"Above", 560, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SummaryTest, TheEndGamePanelOffersWhatTheScoreIsWorthEachTimeItOpens) {
  Match match;
  match.Play("settle\ntap-stock\nsettle\n");
  match.Stats().score = 120;
  match.Play("button endgame\nwait 0.5\n");
  const Json open = match.Dump();
  EXPECT_FALSE(open["timerIsRunning"]);
  match.Play("button endgame-cancel\nwait 0.5\n");
  EXPECT_TRUE(match.Dump()["timerIsRunning"]);
  match.Stats().score = 90;
  match.Play(kEndGame);
  match.Play("wait 0.5\n");
  EXPECT_EQ(match.Summary()["timebonusscore"], 0);
  EXPECT_EQ(match.Summary()["lastscore"], 90);
}

TEST(SummaryTest, FailedSubmissionsAreRetriedEveryTwoSecondsUntilOneIsTaken) {
  Match match;
  match.Play("settle\ntap-stock\nsettle\nplatform fail submit 2\n");
  match.Play(kEndGame);
  match.Play("wait 1\n");
  Json submissions = match.Summary()["submissions"];
  ASSERT_EQ(submissions.size(), 1u);
  EXPECT_NE(submissions[0]["answer"], "pending");
  EXPECT_NE(submissions[0]["answer"], "success");
  match.Play("wait 2\n");
  EXPECT_EQ(match.Summary()["submissions"].size(), 2u);
  match.Play("wait 2.5\n");
  submissions = match.Summary()["submissions"];
  ASSERT_EQ(submissions.size(), 3u);
  EXPECT_EQ(submissions[2]["answer"], "success");
  // The results screen each time the platform refused, and one score counted.
  EXPECT_EQ(match.Platform().ResultsShown().size(), 2u);
  EXPECT_EQ(match.Platform().CountedScore(), 0);
  match.Play("wait 10\n");
  EXPECT_EQ(match.Summary()["submissions"].size(), 3u);
}

// A platform that takes every score and never answers.
class SilentPlatform : public platform::ZeroTournament {
 public:
  int submitted = 0;
  void SubmitScore(std::string, std::function<void()>, std::function<void(std::string)>) override {
    ++submitted;
  }
};

TEST(SummaryTest, AnAnswerThatNeverComesLeavesTheScorePendingAndAskedAgain) {
  Match match;
  match.Play("settle\n");
  auto silent = std::make_unique<SilentPlatform>();
  SilentPlatform& platform = *silent;
  match.GetEngine().SetTournament(std::move(silent));
  match.Play(kEndGame);
  match.Play("wait 9\n");
  EXPECT_EQ(platform.submitted, 1);
  match.Play("wait 2\n");
  EXPECT_EQ(platform.submitted, 2);
  const Json summary = match.Summary();
  EXPECT_EQ(summary["submissions"][0]["answer"], "pending");
  EXPECT_EQ(summary["submissions"][1]["answer"], "pending");
  // The presentation never waits for the platform: the button is there and the drain runs.
  match.Play("button submit\n");
  EXPECT_TRUE(match.Summary()["returned"]);
}

TEST(SummaryTest, WithNoInputTheSummaryReturnsToThePlatformAfterTheDrain) {
  Match match;
  match.Play("settle\n");
  match.Play(kEndGame);
  // Opening 0.3 s, the rows 3.9 s, the gift 3.4 s, the button's colour 2 s, the drain 45 s.
  match.Play("wait 54\n");
  EXPECT_FALSE(match.Summary()["returned"]);
  match.Play("wait 1\n");
  EXPECT_TRUE(match.Summary()["returned"]);
  EXPECT_EQ(match.Platform().ReturnsToPlatform(), 1);
}

TEST(SummaryTest, TheSubmitButtonReturnsAtOnce) {
  Match match;
  match.Play("settle\n");
  match.Play(kEndGame);
  match.Play("wait 9\nbutton submit\n");
  EXPECT_TRUE(match.Summary()["returned"]);
}

// Runs one match on the kept store and ends it with `score`; the summary's figures at the end.
Json MatchOn(const TempDir& dir, const char* date, int score) {
  ScenarioOptions options;
  options.dataDir = dir.Path();
  options.date = *platform::DateTime::Parse(date);
  Match match(options);
  match.Play("settle\ntap-stock\nsettle\n");
  match.Stats().score = score;
  match.Play(kEndGame);
  match.Play("wait 9\n");
  return match.Summary();
}

TEST(SummaryTest, TodaysBestStartsAgainOnANewDayAndTheBestEverStays) {
  const TempDir dir;
  Json summary = MatchOn(dir, "2026-03-01 09:00:00", 50);
  EXPECT_EQ(summary["bestToday"], 50);
  EXPECT_EQ(summary["bestAllTime"], 50);
  summary = MatchOn(dir, "2026-03-01 23:59:00", 30);
  EXPECT_EQ(summary["bestToday"], 50);
  summary = MatchOn(dir, "2026-03-02 00:01:00", 30);
  EXPECT_EQ(summary["bestToday"], 30);
  EXPECT_EQ(summary["bestAllTime"], 50);
}

TEST(SummaryTest, ADateThatDoesNotReadCountsAsTheEarliest) {
  const TempDir dir;
  {
    ScenarioOptions options;
    options.dataDir = dir.Path();
    Match match(options);
    match.Store().SetInt("BestScoreToday", 900);
    match.Store().SetString("LastSavedDate", "yesterday, more or less");
    match.Store().Save();
  }
  const Json summary = MatchOn(dir, "2026-03-01 09:00:00", 40);
  EXPECT_EQ(summary["bestToday"], 40);
}

TEST(SummaryTest, TheGiftFillsOverFourMatchesAndIsGrantedOnce) {
  const TempDir dir;
  for (const double fill : {0.25, 0.5, 0.75})
    EXPECT_DOUBLE_EQ(MatchOn(dir, "2026-03-01 09:00:00", 10)["giftfill"], fill);
  ScenarioOptions options;
  options.dataDir = dir.Path();
  Match fourth(options);
  fourth.Play("settle\n");
  fourth.Play(kEndGame);
  fourth.Play("wait 9\n");
  const Json dump = fourth.Dump();
  EXPECT_EQ(dump["summary"]["giftfill"], 2);
  EXPECT_NE(dump["log"].dump().find("Score Completes"), std::string::npos);
  EXPECT_EQ(MatchOn(dir, "2026-03-01 09:00:00", 10)["giftfill"], 2);
}

}  // namespace
