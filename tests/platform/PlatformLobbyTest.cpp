/*
 * Drives LocalTournament the way the lobby and result screens do: join or start a match, submit
 * scores, read the balance and the ranking, rename the player and choose the kind of deal. The
 * fixture sets a platform on the engine with a fixed clock and an event recorder, and its helpers
 * ask a question, step the loop by kAnswerCalls frames and return the answer. An empty answer
 * means success, other text is the refusal shown to the player. Restart builds a new platform on
 * the same file, which is how the tests tell kept state from state in memory.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/local/LocalTournament.h"
#include "platform/local/MatchCode.h"
#include "platform/local/ScoreVerifier.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct HeardEvents : TournamentEvents {
  std::vector<std::string> heard;
  void MatchBegins() override { heard.push_back("match begins"); }
  void PlatformLeft() override { heard.push_back("platform left"); }
  void ProgressionRoomOpened() override { heard.push_back("progression room"); }
  void WatchBegins() override { heard.push_back("watch begins"); }
};

// The lobby's side of the local platform, as its screens use it: every answer a few frames later.
class PlatformLobbyTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string dir = (fs::temp_directory_path() / "brindle-lobby-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    dir_ = dir;
    Restart();
  }
  void TearDown() override {
    // The platform closes its file before the folder is removed.
    engine.SetTournament(nullptr);
    std::error_code error;
    fs::remove_all(dir_, error);
  }
  std::string Path() const { return (dir_ / "platform.db").string(); }

  // A new start of the game on the same file.
  LocalTournament& Restart() {
    // The old platform goes first, so its file is closed before the new one opens it. Clock and
    // events belong to the instance and have to be set again each time.
    engine.SetTournament(nullptr);
    auto platform = std::make_unique<LocalTournament>(Path());
    platform->UseClock(clock);
    platform->SetEvents(&events);
    LocalTournament& held = *platform;
    engine.SetTournament(std::move(platform));
    return held;
  }
  // The cast is unchecked; it holds because Restart sets nothing but a LocalTournament. It must
  // not be called while the engine's tournament is taken away.
  LocalTournament& Platform() { return static_cast<LocalTournament&>(engine.TournamentPlatform()); }

  // The error the platform answered; fails the test when no answer came in a few frames.
  std::string Answer(const std::function<void(PlatformLobby::Done)>& ask) {
    // The optional tells "no answer" from the empty answer that means success. The callback writes
    // to this local, so the answer has to come within the frames stepped here.
    std::optional<std::string> answer;
    ask([&answer](std::string error) { answer = std::move(error); });
    EXPECT_FALSE(answer) << "answered at once";
    loop.Step(LocalTournament::kAnswerCalls);
    EXPECT_TRUE(answer) << "no answer";
    return answer.value_or("(none)");
  }
  LobbyState Lobby() {
    // If no answer came, the caller would get a default state, not a failure. Like the other
    // helpers this moves the loop on, so events and answers that were already waiting may come in
    // meanwhile.
    LobbyState state;
    Platform().ReadLobby([&state](LobbyState read) { state = std::move(read); });
    loop.Step(LocalTournament::kAnswerCalls);
    return state;
  }
  MatchResults Results() {
    MatchResults results;
    Platform().ReadResults([&results](MatchResults read) { results = std::move(read); });
    loop.Step(LocalTournament::kAnswerCalls);
    return results;
  }
  // Submits as the game does and lets the answer come.
  void Score(const std::string& score) {
    Platform().SubmitScore(
        score, [] {}, [](std::string) {});
    loop.Step(LocalTournament::kAnswerCalls);
  }
  std::string Join(const std::string& code) {
    return Answer([&](PlatformLobby::Done done) { Platform().JoinMatch(code, done); });
  }
  std::string Start(bool cash) {
    return Answer([&](PlatformLobby::Done done) { Platform().StartMatch(cash, 120, done); });
  }

  fs::path dir_;
  // Clock and events stand before the engine, so they are destroyed after the platform that points
  // to them.
  FixedClock clock{{2026, 3, 1, 9, 30, 0}};
  HeardEvents events;
  Engine engine;
  HeadlessLoop loop{engine};
};

TEST_F(PlatformLobbyTest, ACodeJoinedGivesTheDealOfItsSeedAndAMistypedOneStartsNothing) {
  const std::string code = *EncodeMatchCode({4242, 180, MatchKind::practice});
  std::string mistyped = code;
  // Puts in a letter that is sure to differ from the one there.
  mistyped[2] = mistyped[2] == 'A' ? 'B' : 'A';
  for (const std::string& bad : {mistyped, std::string("ABC"), std::string("ABCD-EFG0")}) {
    SCOPED_TRACE(bad);
    EXPECT_NE(Join(bad), "");
  }
  // Twice the usual wait, since a match begins only a second round of frames after its join is
  // answered.
  loop.Step(2 * LocalTournament::kAnswerCalls);
  EXPECT_TRUE(events.heard.empty()) << "a refused code began a match";

  // Spaces around the code are accepted. Join has stepped just far enough for the answer, so
  // "match begins" is still to come.
  EXPECT_EQ(Join(" " + code + " "), "");
  EXPECT_TRUE(events.heard.empty()) << "told before a few frames";
  loop.Step(LocalTournament::kAnswerCalls);
  EXPECT_EQ(events.heard, std::vector<std::string>{"match begins"});
  EXPECT_EQ(Platform().GetMatchInfo().lengthSeconds, 180);
  EXPECT_FALSE(Platform().GetMatchInfo().isCash);
  EXPECT_EQ(Platform().Code(), code);
  // A tournament built straight from the seed must draw the same values as the match joined by
  // code; ASSERT stops at the first that differs.
  LocalTournament bySeed(4242);
  for (int i = 0; i < 60; ++i)
    ASSERT_EQ(Platform().RandomValue(), bySeed.RandomValue()) << "value " << i;
}

TEST_F(PlatformLobbyTest, CashMatchesTakeTheirFeePayThePrizeOnceAndTheBalanceIsKept) {
  // A new player has 1000 coins. The fee of 100 leaves 900, and the prize of 180 makes 1080.
  EXPECT_EQ(Lobby().balance, 1000);
  const std::string code = *EncodeMatchCode({77, 60, MatchKind::cash});
  ASSERT_EQ(Join(code), "");
  EXPECT_EQ(Lobby().balance, 1000 - LocalTournament::kEntryFee);
  Score("350");
  EXPECT_EQ(Results().balance, 1000 - LocalTournament::kEntryFee + LocalTournament::kPrize);
  EXPECT_EQ(Results().prize, "You won 180 coins");

  // The same match again, by its code: a second fee, and no second prize.
  Restart();
  ASSERT_EQ(Join(code), "");
  Score("500");
  // 1000 - 200 + 180 = 980. The 500 beats the earlier 350 and still earns nothing, because this
  // match has paid its prize already, and a restart does not make it forget.
  const MatchResults again = Results();
  EXPECT_EQ(again.balance, 1000 - 2 * LocalTournament::kEntryFee + LocalTournament::kPrize);
  EXPECT_EQ(again.prize, "");

  // Practice is free; a balance short of the fee starts nothing.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
  // The balance is changed behind the running platform, which must read it from the file and not
  // from memory. 99 is one coin short of the fee.
  ASSERT_EQ(sqlite3_exec(db, "UPDATE players SET balance = 99", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  events.heard.clear();
  EXPECT_EQ(Start(true), "The balance cannot pay the entry fee of 100.");
  // The refused start took nothing.
  EXPECT_EQ(Lobby().balance, 99);
  EXPECT_EQ(Start(false), "");
  loop.Step(LocalTournament::kAnswerCalls);
  EXPECT_EQ(events.heard, std::vector<std::string>{"match begins"});
  EXPECT_EQ(Lobby().balance, 99);
}

TEST_F(PlatformLobbyTest, ResultsRankEveryCountedScoreOfTheMatchAndMarkTheOneJustPlayed) {
  const std::string code = *EncodeMatchCode({9, 120, MatchKind::practice});
  const struct {
    const char* score;
    int secondsLater;
  } plays[] = {{"300", 0}, {"520", 60}, {"300", 120}, {"oops", 180}};
  for (const auto& play : plays) {
    // The offsets add up, as each one is set on top of the clock's last time: 09:30, 09:31, 09:33
    // and 09:36. That is why the second 300 is dated 09:33.
    clock.Set(clock.Now().Plus(play.secondsLater));
    ASSERT_EQ(Join(code), "");
    Score(play.score);
  }
  // Another match's score never ranks here.
  ASSERT_EQ(Start(false), "");
  Score("9999");
  ASSERT_EQ(Join(code), "");
  // The score and the question for the results are sent in the same frame, and the results still
  // hold the 410, marked as the player's own.
  Platform().SubmitScore(
      "410", [] {}, [](std::string) {});  // not answered yet

  const MatchResults results = Results();
  EXPECT_EQ(results.code, code);
  ASSERT_EQ(results.rows.size(), 4u);
  // Equal scores get ranks of their own, the earlier first. "oops" failed and has no row.
  const struct {
    int rank;
    const char* score;
    bool own;
  } expected[] = {{1, "520", false}, {2, "410", true}, {3, "300", false}, {4, "300", false}};
  for (std::size_t i = 0; i < results.rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(results.rows[i].rank, expected[i].rank);
    EXPECT_EQ(results.rows[i].score, expected[i].score);
    EXPECT_EQ(results.rows[i].own, expected[i].own);
    EXPECT_EQ(results.rows[i].player, "Player");
  }
  EXPECT_EQ(results.rows[2].when, "2026-03-01 09:30:00") << "ties rank by time";
  EXPECT_EQ(results.rows[3].when, "2026-03-01 09:33:00");
}

TEST_F(PlatformLobbyTest, ADisplayNameIsOneLineOfValidTextOfAtMostTwentyCharacters) {
  // Spaces at the ends are cut off before the checks, so a name of spaces counts as empty. 0xC3
  // needs a continuation byte, which 0x28 is not, and 0xC0 0xAF is an overlong form, which UTF-8
  // forbids. The twenty z's come last because the check after the restart expects the last
  // accepted name.
  const struct {
    std::string name;
    std::string answer;
  } cases[] = {
      {"", "Type a name first."},
      {"   ", "Type a name first."},
      {std::string(21, 'a'), "A name has at most 20 characters."},
      {"bad \xC3\x28", "The name is not valid UTF-8 text."},
      {"over\xC0\xAFlong", "The name is not valid UTF-8 text."},
      {"tab\there", "The name cannot hold control characters."},
      {"  Zo\xC3\xAB \xF0\x9F\x83\x8F  ", ""},
      {std::string(20, 'z'), ""},
  };
  const auto rename = [this](const std::string& name) {
    return Answer([&](PlatformLobby::Done done) { Platform().SetDisplayName(name, done); });
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rename(c.name), c.answer);
  }
  Restart();
  EXPECT_EQ(Lobby().displayName, std::string(20, 'z'));
  rename("  Zo\xC3\xAB \xF0\x9F\x83\x8F  ");
  EXPECT_EQ(Lobby().displayName, "Zo\xC3\xAB \xF0\x9F\x83\x8F") << "kept trimmed";
}

// A file the game wrote before it had a lobby: its volumes and its waiting score are kept.
TEST_F(PlatformLobbyTest, AFileOfTheFirstVersionIsBroughtUpToDate) {
  // SetUp has already made a file in today's form; it must be closed and deleted before the old
  // one is written in its place.
  engine.SetTournament(nullptr);
  fs::remove(Path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
  // This players table has no balance and no winnable choice, and user_version is not set, so
  // SQLite reports 0. The score is left pending, so that the start must both migrate the file and
  // deliver the score.
  ASSERT_EQ(sqlite3_exec(db, R"(
    CREATE TABLE players (id INTEGER PRIMARY KEY, name TEXT NOT NULL,
      music_volume REAL NOT NULL DEFAULT 1 CHECK (music_volume BETWEEN 0 AND 1),
      effects_volume REAL NOT NULL DEFAULT 1 CHECK (effects_volume BETWEEN 0 AND 1));
    INSERT INTO players (id, name, music_volume) VALUES (1, 'local', 0.25);
    CREATE TABLE matches (id INTEGER PRIMARY KEY, player_id INTEGER NOT NULL REFERENCES players (id),
      seed TEXT NOT NULL, length_seconds REAL NOT NULL, is_cash INTEGER NOT NULL);
    INSERT INTO matches VALUES (1, 1, '5', 120, 0);
    CREATE TABLE submissions (id INTEGER PRIMARY KEY,
      match_id INTEGER NOT NULL REFERENCES matches (id), score TEXT NOT NULL,
      state TEXT NOT NULL CHECK (state IN ('pending', 'counted', 'ignored', 'failed')),
      reason TEXT NOT NULL DEFAULT '');
    CREATE UNIQUE INDEX one_counted_score_per_match ON submissions (match_id)
      WHERE state = 'counted';
    INSERT INTO submissions (match_id, score, state) VALUES (1, '640', 'pending');
  )",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  LogCapture log;
  LocalTournament& platform = Restart();
  EXPECT_TRUE(platform.Persistent());
  // The migrated file is worked on at once: the old score is counted by the same start. The name
  // 'local' has become "Player", and the balance that was missing starts at 1000.
  EXPECT_EQ(platform.DeliveredFromEarlierRuns(), (std::vector<Submission>{{"640", "counted", ""}}));
  EXPECT_EQ(platform.MusicVolume(), 0.25f);
  const LobbyState lobby = Lobby();
  EXPECT_EQ(lobby.displayName, "Player");
  EXPECT_EQ(lobby.balance, 1000);
  EXPECT_EQ(lobby.notice, "");
  EXPECT_FALSE(log.Contains("Warning")) << "nothing to warn of";
}

// Another program holding the file: the game still runs, its results in memory, and says so once.
TEST_F(PlatformLobbyTest, AFileHeldByAnotherProgramLeavesTheResultsInMemoryAndTheLobbySaysSo) {
  engine.SetTournament(nullptr);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(Path().c_str(), &holder), SQLITE_OK);
  // The transaction stays open until the holder is closed at the end, so the platform finds the
  // file locked for the whole test.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  LocalTournament& platform = Restart();
  EXPECT_FALSE(platform.Persistent());
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(Lobby().notice.starts_with("Results are kept for this run only: "));
  // A match can be started, scored and ranked without the file.
  ASSERT_EQ(Start(false), "");
  Score("120");
  EXPECT_EQ(Results().rows.size(), 1u);
  sqlite3_close(holder);
}

// A verifier that answers as told, when told.
struct ToldVerifier : ScoreVerifier {
  std::vector<std::pair<std::int64_t, std::string>> started;  // submission, score
  std::vector<VerifiedScore> verdicts;
  // Notes the request and gives no verdict, so a score stays unverified until the test fills in
  // `verdicts`.
  void Start(std::int64_t submission, std::string, std::string score) override {
    started.emplace_back(submission, std::move(score));
  }
  // Hands the verdicts over and leaves the list empty, so each is reported once.
  std::vector<VerifiedScore> Finished() override { return std::exchange(verdicts, {}); }
};

TEST_F(PlatformLobbyTest, OnlyAScoreItsReplayEarnsRanksAndARejectedOneSaysWhy) {
  auto owned = std::make_unique<ToldVerifier>();
  // The platform owns the verifier after the move; this reference lets the test reach it while
  // that platform lives.
  ToldVerifier& verifier = *owned;
  Platform().VerifyWith(std::move(owned));
  const std::string code = *EncodeMatchCode({9, 180, MatchKind::practice});
  // The first line names the code of the match, which ties the recording to it.
  std::string recording = "match " + code + "\nsize 540x960\nstep 0.016\n";
  // The string is captured by reference, so changing it below changes what the next submission is
  // recorded with.
  Platform().RecordMatchesWith([&recording] { return recording; });
  for (const char* score : {"300", "500", "400"}) {
    ASSERT_EQ(Join(code), "");
    Score(score);
  }
  // One more whose recording is of another match: refused without a replay.
  ASSERT_EQ(Join(code), "");
  // Without the code's line the recording is not accepted as one of this match. The score is
  // rejected by the platform itself, and the verifier still has just the three earlier requests.
  recording = "seed 9\nsize 540x960\nstep 0.016\n";
  Score("900");
  ASSERT_EQ(verifier.started.size(), 3u) << "the recording of another match was replayed";
  EXPECT_EQ(verifier.started[1].second, "500");

  MatchResults results = Results();
  // Rank 0 stands for "not ranked"; it covers the three that wait as well as the rejected one.
  for (const ResultRow& row : results.rows)
    EXPECT_EQ(row.rank, 0) << row.score << " ranked before its replay said";
  EXPECT_EQ(results.rows.front().score, "900");
  EXPECT_EQ(results.rows.front().check, "rejected: the recording is of another match");

  // The verdicts go by submission id, in the order the scores were sent: 300 is confirmed, 500
  // refused, 400 confirmed. So 400 ranks first and 300 second, although 900 and 500 are higher;
  // those two follow unranked.
  verifier.verdicts = {{verifier.started[0].first, true, ""},
                       {verifier.started[1].first, false, "the recording earns 120, not 500"},
                       {verifier.started[2].first, true, ""}};
  results = Results();
  ASSERT_EQ(results.rows.size(), 4u);
  EXPECT_EQ(results.rows[0].score, "400");
  EXPECT_EQ(results.rows[0].rank, 1);
  EXPECT_EQ(results.rows[0].check, "verified");
  EXPECT_EQ(results.rows[1].score, "300");
  EXPECT_EQ(results.rows[1].rank, 2);
  for (const ResultRow& row : {results.rows[2], results.rows[3]})
    EXPECT_EQ(row.rank, 0) << row.score << " ranked though rejected";
  EXPECT_EQ(results.rows[3].score, "500");
  EXPECT_EQ(results.rows[3].check, "rejected: the recording earns 120, not 500");

  // A score counted before the verifier came (a crash between) is replayed at the next start.
  Restart();
  // The verdicts were kept in the file, so a new verifier on it is asked for nothing.
  auto next = std::make_unique<ToldVerifier>();
  ToldVerifier& again = *next;
  Platform().VerifyWith(std::move(next));
  EXPECT_TRUE(again.started.empty()) << "every score here has its verdict";
}

// Two copies of the game on one data folder write in turn; each write is whole.
TEST_F(PlatformLobbyTest, TwoCopiesOnOneFileKeepEveryEntryAndScore) {
  // A second platform with its own connection to the file. No engine drives it, so its answers are
  // delivered by hand below.
  LocalTournament other(Path());
  const std::string code = *EncodeMatchCode({31, 120, MatchKind::cash});
  for (int round = 0; round < 5; ++round) {
    ASSERT_EQ(Join(code), "");
    std::string error;
    ASSERT_TRUE(other.BeginMatch(LocalTournament::EntryFor(*DecodeMatchCode(code).terms), error))
        << error;
    // Both copies have a score on its way for the same match when the answers come, in each of the
    // five rounds.
    other.SubmitScore(
        std::to_string(100 + round), [] {}, [](std::string) {});
    Score(std::to_string(200 + round));
    // Each call stands for one frame.
    for (int i = 0; i < LocalTournament::kAnswerCalls; ++i)
      other.DeliverAnswers();
  }
  const MatchResults results = Results();
  EXPECT_EQ(results.rows.size(), 10u);
  EXPECT_EQ(results.rows.front().score, "204");
  // Ten entries cost 1000 and the prize is paid once for both copies together: 1000 - 1000 + 180 =
  // 180.
  EXPECT_EQ(results.balance, 1000 - 10 * LocalTournament::kEntryFee + LocalTournament::kPrize);
}

// A stand-in for the solver: each seed it is asked about gets the next verdict of its list (the
// last one repeating), and keeps it when asked again.
struct ScriptedCheck {
  std::vector<std::optional<bool>> verdicts;
  std::vector<std::uint32_t> asked;
  std::map<std::uint32_t, std::optional<bool>> given;

  WinnableDeals::Check Check() {
    // The function keeps a pointer to this object, so the object must stay alive while the
    // platform may ask.
    return [this](std::uint32_t seed) {
      asked.push_back(seed);
      if (!given.contains(seed))
        given[seed] = verdicts[std::min(given.size(), verdicts.size() - 1)];
      return given[seed];
    };
  }
};

TEST_F(PlatformLobbyTest, NewMatchesDealTheFirstSeedShownWinnableAndTheResultsSayWhatWasShown) {
  EXPECT_FALSE(Lobby().winnableOffered) << "a platform without a check offers no choice";
  // A verdict of true means shown winnable, false shown unwinnable, and nullopt not settled.
  // Without a true one the search stops after kTries seeds.
  const struct {
    const char* name;
    std::vector<std::optional<bool>> verdicts;
    std::size_t tries;  // seeds asked about before the match begins
    const char* said;
    bool watchable;  // a winning line of it can be watched
  } cases[] = {
      {"the third seed is shown winnable",
       {std::nullopt, false, true},
       3,
       "The deal was winnable",
       true},
      {"none is shown in time: the last one tried, and the player is told",
       {std::nullopt},
       WinnableDeals::kTries,
       WinnableDeals::kFallbackSaid,
       false},
      {"only unwinnable ones", {false}, WinnableDeals::kTries, "The deal cannot be won", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedCheck check{c.verdicts, {}, {}};
    // The check is handed over anew after each restart, as it belongs to the platform and not to
    // its file.
    Restart().PickSeedsWith(check.Check());
    const LobbyState lobby = Lobby();
    EXPECT_TRUE(lobby.winnableOffered);
    EXPECT_TRUE(lobby.winnableDeals) << "on by default";
    ASSERT_EQ(Start(false), "");
    ASSERT_EQ(check.asked.size(), c.tries);
    // The match deals the last seed asked about, be it the winnable one or the one on which the
    // search gave up.
    EXPECT_EQ(Platform().Seed(), check.asked.back());
    const MatchResults results = Results();
    EXPECT_EQ(results.deal, c.said);
    EXPECT_EQ(results.winnable, c.watchable);
  }
}

// Any deal promised nothing: a deal not known to be winnable is just not said.
TEST_F(PlatformLobbyTest, OnlyAPromiseOfWinnableDealsThatFellBackIsSaid) {
  ScriptedCheck check{{std::nullopt}, {}, {}};
  Platform().PickSeedsWith(check.Check());
  // With the promise switched off, an unsettled verdict is not worth a word to the player.
  ASSERT_EQ(Answer([&](PlatformLobby::Done done) { Platform().SetWinnableDeals(false, done); }),
            "");
  ASSERT_EQ(Start(false), "");
  EXPECT_EQ(Results().deal, "");
  // Joins the match just started by its own code, which takes the path where no seed is picked.
  ASSERT_EQ(Join(Platform().Code()), "");
  EXPECT_EQ(Results().deal, "") << "a match joined by code was promised nothing either";
}

// Watching a win deals the match played last again: the same random values from their start.
TEST_F(PlatformLobbyTest, WatchingAWinTellsTheGameAndDealsTheMatchAgain) {
  ScriptedCheck check{{true}, {}, {}};
  Platform().PickSeedsWith(check.Check());
  ASSERT_EQ(Start(false), "");
  // Start returns when its answer is in, before the match begins. Without this step "match begins"
  // would arrive after the clear and mix with the event under test.
  loop.Step(LocalTournament::kAnswerCalls);  // the match begins
  events.heard.clear();
  std::vector<double> dealt;
  for (int i = 0; i < 5; ++i)
    dealt.push_back(Platform().RandomValue());
  Platform().WatchWin();
  EXPECT_TRUE(events.heard.empty()) << "told a few frames later";
  loop.Step(LocalTournament::kAnswerCalls);
  EXPECT_EQ(events.heard, std::vector<std::string>{"watch begins"});
  // Five values have been drawn already, so equal values here mean the sequence went back to its
  // start and did not run on.
  for (const double value : dealt)
    EXPECT_EQ(Platform().RandomValue(), value);
  // The match dealt for watching carries no submission.
  EXPECT_TRUE(Platform().Submissions().empty());
  EXPECT_TRUE(Results().winnable);
}

TEST_F(PlatformLobbyTest, AnyDealAsksNothingAndTheChoiceOutlivesTheRun) {
  // With this verdict a search would use up all its tries, so an empty `asked` shows that none
  // took place.
  ScriptedCheck check{{false}, {}, {}};
  Platform().PickSeedsWith(check.Check());
  ASSERT_EQ(Answer([&](PlatformLobby::Done done) { Platform().SetWinnableDeals(false, done); }),
            "");
  EXPECT_FALSE(Lobby().winnableDeals);
  ASSERT_EQ(Start(true), "");
  EXPECT_TRUE(check.asked.empty()) << "any deal: the first seed drawn";

  // The choice must come from the file, since the new platform has been given nothing but the
  // check.
  Restart().PickSeedsWith(check.Check());
  EXPECT_FALSE(Lobby().winnableDeals) << "kept in the platform's file";
  ASSERT_EQ(Answer([&](PlatformLobby::Done done) { Platform().SetWinnableDeals(true, done); }), "");
  // Switched on again and restarted once more, so that a kept "true" is told apart from a "false"
  // that merely stuck.
  Restart().PickSeedsWith(check.Check());
  EXPECT_TRUE(Lobby().winnableDeals);
}

}  // namespace
}  // namespace platform
