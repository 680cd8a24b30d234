#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "app/ScenarioRunner.h"
#include "platform/local/LocalTournament.h"

using Json = nlohmann::json;

namespace {

// One match through the scenario runner, as the window plays it: keys, the window's close
// button (`close`), the controls, and the embedded platform.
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
  // False, with the runner's reason, for a line it refuses.
  testing::AssertionResult Try(std::string_view line) {
    if (runner_.Run(line))
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << runner_.Error();
  }
  Json Dump() { return Json::parse(runner_.Dump()); }
  std::uint64_t Frame() { return runner_.GetEngine().time.frameCount; }
  platform::LocalTournament& Platform() {
    return dynamic_cast<platform::LocalTournament&>(runner_.GetEngine().TournamentPlatform());
  }

 private:
  std::ostringstream out_;
  ScenarioRunner runner_;
};

// Each pile's cards by name: where a tap would press them changes while a panel covers them.
Json Cards(const Json& dump) {
  Json piles = Json::object();
  for (const auto& [pile, cards] : dump["piles"].items()) {
    piles[pile] = Json::array();
    for (const Json& card : cards)
      piles[pile].push_back(card["name"]);
  }
  return piles;
}

// The countdown runs once the stock has been drawn from.
constexpr std::string_view kPlaying = "settle\ntap-stock\nsettle\n";

class TempDir {
 public:
  TempDir() : path_(std::filesystem::temp_directory_path() / ("brindle-leave-" + Unique())) {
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

TEST(LeaveMatchTest, DuringAMatchEveryWayOutAsksFirstAndCancellingPlaysOn) {
  const struct {
    const char* asks;
    const char* mode;
  } cases[] = {
      {"key escape", "leave"},       {"close", "leave"},        {"key n", "newgame"},
      {"button newgame", "newgame"}, {"button endgame", "end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asks);
    Match match;
    match.Play(kPlaying);
    const Json before = match.Dump();
    match.Play(std::string(c.asks) + "\nwait 0.5\n");
    const Json asking = match.Dump();
    EXPECT_TRUE(asking["endgame"]["shown"]);
    EXPECT_EQ(asking["endgame"]["mode"], c.mode);
    // Nothing else: the same cards where they lay, no summary, no score sent, the game open and
    // its countdown standing still.
    EXPECT_EQ(Cards(asking), Cards(before));
    EXPECT_EQ(asking["moves"], before["moves"]);
    EXPECT_FALSE(asking["summary"]["shown"]);
    EXPECT_TRUE(match.Platform().Submissions().empty());
    EXPECT_FALSE(asking["quit"]);
    EXPECT_FALSE(asking["timerIsRunning"]);
    match.Play("wait 1\n");
    EXPECT_EQ(match.Dump()["timeRemaining"], asking["timeRemaining"]);

    match.Play("button endgame-cancel\nwait 0.5\n");
    const Json back = match.Dump();
    EXPECT_FALSE(back["endgame"]["shown"]);
    EXPECT_TRUE(back["timerIsRunning"]);
    match.Play("wait 1\n");
    EXPECT_LT(match.Dump()["timeRemaining"], back["timeRemaining"]);
  }
}

TEST(LeaveMatchTest, EscapeBacksOutOfTheQuestionAndTheCloseButtonMakesItTheQuestionOfLeaving) {
  Match match;
  match.Play(kPlaying);
  match.Play("button newgame\nwait 0.5\nclose\nframes 1\n");
  Json dump = match.Dump();
  EXPECT_TRUE(dump["endgame"]["shown"]);
  EXPECT_EQ(dump["endgame"]["mode"], "leave");
  match.Play("key escape\nwait 0.5\n");
  dump = match.Dump();
  EXPECT_FALSE(dump["endgame"]["shown"]);
  EXPECT_FALSE(dump["quit"]);
  EXPECT_TRUE(dump["timerIsRunning"]);
  // Asked again while it goes, it comes back.
  match.Play("key escape\nwait 0.5\nkey escape\nframes 3\nclose\nwait 0.5\n");
  dump = match.Dump();
  EXPECT_TRUE(dump["endgame"]["shown"]);
  EXPECT_FALSE(dump["timerIsRunning"]);
  match.Play("button endgame-cancel\nwait 0.5\n");
  EXPECT_TRUE(match.Dump()["timerIsRunning"]);
}

// The deal is the match's deal: Escape while it runs asks too, and answering does not start a
// countdown that no move has started yet.
TEST(LeaveMatchTest, AQuestionDuringTheDealLeavesTheCountdownForTheFirstMove) {
  Match match;
  match.Play("frames 5\nkey escape\nwait 0.5\n");
  const Json asking = match.Dump();
  EXPECT_TRUE(asking["endgame"]["shown"]);
  EXPECT_EQ(asking["endgame"]["mode"], "leave");
  match.Play("button endgame-cancel\nsettle\nwait 1\n");
  const Json dealt = match.Dump();
  EXPECT_FALSE(dealt["endgame"]["shown"]);
  EXPECT_FALSE(dealt["timerIsRunning"]);
  EXPECT_EQ(dealt["timeRemaining"], 120);
  match.Play("tap-stock\nwait 1\n");
  EXPECT_LT(match.Dump()["timeRemaining"], 120);
}

TEST(LeaveMatchTest, AConfirmedLeaveSubmitsTheScoreOnceKeepsItAndThenQuits) {
  const TempDir dir;
  ScenarioOptions options;
  options.dataDir = dir.Path();
  std::string submitted;
  {
    Match match(options);  // seed 1: the Ace of diamonds goes up for 140 points
    match.Play("settle\ntap diamonds_Ace\nclose\nwait 0.5\nbutton endgame-confirm\n");
    const std::uint64_t confirmed = match.Frame();
    match.Play("wait 5\n");
    const Json dump = match.Dump();
    EXPECT_TRUE(dump["quit"]);
    // Right after the summary's submission, 0.3 s in: not after its presentation.
    EXPECT_LE(match.Frame() - confirmed, 21u);
    EXPECT_TRUE(dump["endgame"]["confirmed"]);
    const Json& summary = dump["summary"];
    EXPECT_EQ(summary["trickscore"], 140);
    EXPECT_GT(summary["timebonusscore"], 100);
    EXPECT_EQ(summary["lastscore"], 140 + static_cast<int>(summary["timebonusscore"]));
    const std::vector<platform::Submission> sent = match.Platform().Submissions();
    ASSERT_EQ(sent.size(), 1u);
    submitted = sent[0].score;
    EXPECT_EQ(submitted, std::to_string(static_cast<int>(summary["lastscore"])));
    // Quit, the game runs no more frames: only `dump` is left to a script.
    const std::uint64_t quit = match.Frame();
    const testing::AssertionResult more = match.Try("frames 1");
    EXPECT_FALSE(more);
    EXPECT_NE(std::string(more.message())
                  .find("the game has quit (at frame " + std::to_string(quit) + ")"),
              std::string::npos)
        << more.message();
    EXPECT_FALSE(match.Try("key space"));
    EXPECT_TRUE(match.Try("dump"));
    EXPECT_EQ(match.Frame(), quit);
  }
  // The next start on the same records delivers it.
  platform::LocalTournament next(1, {}, dir.Path() + "/platform.db");
  ASSERT_EQ(next.DeliveredFromEarlierRuns().size(), 1u);
  EXPECT_EQ(next.DeliveredFromEarlierRuns()[0].score, submitted);
  EXPECT_EQ(next.DeliveredFromEarlierRuns()[0].state, "counted");
}

// Once the match is decided nothing is asked; a close waits only as long as the score is not yet
// on record with the platform.
TEST(LeaveMatchTest, OnceTheMatchIsDecidedACloseQuitsAsSoonAsTheScoreIsOnRecord) {
  const struct {
    const char* what;
    double matchLength;
    const char* decided;  // then a close, which is not answered before the score is sent
    double sent;          // seconds after the close
  } cases[] = {
      {"the summary shown a while", 120, "button endgame\nwait 0.5\nkey return\nwait 1\n", 0},
      {"the summary opening", 120, "button endgame\nwait 0.5\nkey return\nframes 2\n", 0.3},
      // The time-up picture, then the summary's opening. N deals no new game there either.
      {"the time up", 5, "tap diamonds_Ace\nwait 5.1\nkey n\n", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScenarioOptions options;
    options.matchLength = c.matchLength;
    Match match(options);
    match.Play(std::string("settle\n") + c.decided);
    const Json decided = match.Dump();
    match.Play("key escape\nframes 1\n");
    const Json closed = match.Dump();
    EXPECT_FALSE(closed["endgame"]["shown"]);
    EXPECT_EQ(Cards(closed), Cards(decided));
    EXPECT_EQ(closed["quit"], c.sent == 0);
    if (c.sent > 0)
      match.Play("wait 5\n");
    EXPECT_TRUE(match.Dump()["quit"]);
    EXPECT_EQ(match.Platform().Submissions().size(), 1u);
    EXPECT_NEAR(static_cast<double>(match.Frame() - closed["frame"].get<std::uint64_t>()) / 60,
                c.sent, 0.1);
  }
}

TEST(LeaveMatchTest, ANewGameConfirmedEndsTheMatchAndTheSummaryHandsOverToThePlatform) {
  Match match;
  match.Play(kPlaying);
  const Json before = match.Dump();
  match.Play("key n\nwait 0.5\nkey return\nwait 1\n");
  const Json ended = match.Dump();
  EXPECT_TRUE(ended["summary"]["shown"]);
  EXPECT_EQ(match.Platform().Submissions().size(), 1u);
  EXPECT_EQ(Cards(ended), Cards(before)) << "the match's deal is its only one";
  match.Play("wait 9\nbutton submit\n");
  EXPECT_EQ(match.Platform().ReturnsToPlatform(), 1);
  EXPECT_FALSE(match.Dump()["quit"]);
}

// A recording is the window's frames, each its input and its `step`: one that ends with a
// confirmed leave ends on the frame that quit, and replays to the end.
TEST(LeaveMatchTest, ARecordedLeaveReplays) {
  std::string recording = "seed 1\nsize 540x960\n";
  const auto frames = [&recording](int n) {
    for (int k = 0; k < n; ++k)
      recording += "step 0.016666666666666666\n";
  };
  frames(240);
  recording += "key escape\n";
  frames(40);
  recording += "key return\n";
  // The tap of Return lands in the next frame; the summary submits 0.3 s later, and the frame
  // after it quits.
  frames(20);
  Match match;
  match.Play(recording);
  const Json dump = match.Dump();
  EXPECT_TRUE(dump["quit"]);
  EXPECT_EQ(dump["frame"], 240 + 40 + 20);
  EXPECT_EQ(match.Platform().Submissions().size(), 1u);
}

}  // namespace
