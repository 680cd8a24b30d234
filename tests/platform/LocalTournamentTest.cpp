/*
 * Runs LocalTournament inside a headless engine and checks when a submitted score is answered,
 * what is counted and what survives on disk. Start hands a tournament to the engine, Submit sends
 * a score, and stepping the loop brings the answer, which lands in `heard` with its frame number.
 * SubmitScore leaves a pending row, and the answer turns it into counted, ignored or failed. The
 * expected frames show an answer three frames after its submission, so the tests step by
 * kAnswerCalls. Tests that need a restart build a second tournament on the same path.
 */
#include "platform/local/LocalTournament.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class Owner : public Component {};

// The task keeps the pointer across its wait, so the vector must outlive the task.
Task Record(std::vector<std::string>* events, Wait wait) {
  co_await wait;
  events->push_back("task");
}

class LocalTournamentTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the real name over the X's, so it needs a writable string, and `dir` is the
    // folder's path only after the call.
    std::string dir = (fs::temp_directory_path() / "brindle-tournament-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    dir_ = dir;
  }
  void TearDown() override {
    engine.SetTournament(nullptr);  // closes the file before the folder goes
    // With an error_code, remove_all reports a failure instead of throwing out of the teardown.
    std::error_code error;
    fs::remove_all(dir_, error);
  }
  std::string Path(const std::string& name = "platform.db") const { return (dir_ / name).string(); }

  // Sets a tournament on the engine, as the programs do, and keeps a handle on it.
  LocalTournament& Start(std::string path, std::uint64_t seed = 1) {
    // Moving the unique_ptr does not move the tournament itself, so the reference stays good until
    // the engine's tournament is replaced or taken away.
    auto tournament = std::make_unique<LocalTournament>(seed, MatchInfo{}, std::move(path));
    LocalTournament& held = *tournament;
    engine.SetTournament(std::move(tournament));
    return held;
  }

  // Submits as the game does, writing what it hears into `heard`, with the frame it came in.
  void Submit(Tournament& tournament, std::string score) {
    // The frame number is read when the callback runs, not when the score is sent.
    tournament.SubmitScore(
        std::move(score), [this] { heard.push_back(Heard("success")); },
        [this](std::string reason) { heard.push_back(Heard("failure: " + reason)); });
  }
  std::string Heard(const std::string& what) const {
    return what + " @" + std::to_string(engine.time.frameCount);
  }

  fs::path dir_;
  // The loop holds a reference to the engine, so the engine is declared first and destroyed after
  // it.
  Engine engine;
  HeadlessLoop loop{engine};
  std::vector<std::string> heard;
};

// Every deal hangs on these: the values the stand-in drew before it kept anything in a file.
TEST_F(LocalTournamentTest, RandomSequenceIsUnchangedInMemoryAndOnAFile) {
  const struct {
    std::uint64_t seed;
    double first[4];
  } cases[] = {
      {0, {0x1.c4415072f63b9p-1, 0x1.b9e279aa86e58p-2, 0x1.b1174620025p-6, 0x1.f1177150e499p-1}},
      {1, {0x1.22145bd91204bp-1, 0x1.7dd71b42cb1ddp-1, 0x1.f12745ddf664ap-1, 0x1.c7061a43b90b2p-2}},
      {42,
       {0x1.7bae644c5fd6dp-1, 0x1.477f199d93378p-3, 0x1.1d499d5c4c3e6p-2, 0x1.607387fc392b8p-2}},
      {UINT64_MAX,
       {0x1.c9b2e2ee36ca5p-1, 0x1.d33ff0cfb7edp-1, 0x1.c17fc2659394p-3, 0x1.b476cdb32ea6p-2}},
  };
  // The hexadecimal literals are exact, so a change in the last bit of a value fails. The file is
  // the same one for all seeds: matches already recorded in it must not shift the sequence either.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    LocalTournament inMemory(c.seed);
    LocalTournament onFile(c.seed, {}, Path());
    for (const double expected : c.first) {
      EXPECT_EQ(inMemory.RandomValue(), expected);
      EXPECT_EQ(onFile.RandomValue(), expected);
    }
  }
  // These draws are the seed 42 values above scaled to the range and cut to an integer: 0.7416 *
  // 52 = 38.56 gives 38, and 0.1599 * 52 = 8.3 gives 8.
  LocalTournament ranges(42);
  std::vector<int> drawn;
  for (int i = 0; i < 6; ++i)
    drawn.push_back(ranges.RandomRange(0, 52));
  EXPECT_EQ(drawn, (std::vector<int>{38, 8, 14, 17, 1, 45}));
}

TEST_F(LocalTournamentTest, AnswerComesOnALaterFrameBetweenTheTasksAndTheTweens) {
  LocalTournament& tournament = Start(Path());
  auto& owner = engine.scenes.CreateScene("match").CreateRoot("owner").AddComponent<Owner>();
  loop.Step();

  std::vector<std::string> events;
  tournament.SubmitScore(
      "1234", [&] { events.push_back("answer"); },
      [&](std::string reason) { events.push_back("failure: " + reason); });
  EXPECT_TRUE(events.empty()) << "answered inside SubmitScore";
  EXPECT_EQ(tournament.Submissions(), (std::vector<Submission>{{"1234", "pending", ""}}));
  // One frame short of the answer: the row is still pending and nothing counts yet.
  loop.Step(LocalTournament::kAnswerCalls - 1);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(tournament.CountedScore());

  // The task and the tween both fall due in the frame of the answer, so the order of the three
  // events shows the order inside that frame.
  owner.StartTask(Record(&events, NextFrame()));
  engine.tweens.DelayedCall(0, [&] { events.push_back("tween"); });
  loop.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"task", "answer", "tween"}));
  EXPECT_EQ(tournament.Submissions(), (std::vector<Submission>{{"1234", "counted", ""}}));
  EXPECT_EQ(tournament.CountedScore(), 1234);
  // More frames must bring no second answer.
  loop.Step(10);
  EXPECT_EQ(events.size(), 3u) << "answered once";
}

// The game sends its score again each time it hears a failure, from inside the callback.
TEST_F(LocalTournamentTest, InjectedFailuresAreAnsweredThenTheRetryCounts) {
  LocalTournament& tournament = Start(Path());
  tournament.FailNextSubmissions(2, "the server is busy");
  // A std::function, so that the failure callback can call it again by reference; it has to
  // outlive the callbacks. The tournament therefore gets a new SubmitScore while it is still
  // delivering an answer.
  std::function<void()> submit = [&] {
    tournament.SubmitScore(
        "880", [&] { heard.push_back(Heard("success")); },
        [&](std::string reason) {
          heard.push_back(Heard("failure: " + reason));
          submit();
        });
  };
  submit();
  // Each retry waits the full three frames again, hence 3, 6 and 9. Steps 10 to 12 show that
  // nothing follows the success.
  loop.Step(12);
  EXPECT_EQ(heard, (std::vector<std::string>{"failure: the server is busy @3",
                                             "failure: the server is busy @6", "success @9"}));
  EXPECT_EQ(tournament.Submissions(), (std::vector<Submission>{
                                          {"880", "failed", "the server is busy"},
                                          {"880", "failed", "the server is busy"},
                                          {"880", "counted", ""},
                                      }));
  EXPECT_EQ(tournament.CountedScore(), 880);
}

TEST_F(LocalTournamentTest, AMatchCountsItsFirstAcceptedScoreOnly) {
  LocalTournament& tournament = Start(Path());
  // The first two wait side by side and are answered in the same frame, in the order they were
  // sent, so 500 takes the match before 900 is looked at. The third comes after the match has its
  // score.
  Submit(tournament, "500");
  Submit(tournament, "900");
  loop.Step(LocalTournament::kAnswerCalls);
  Submit(tournament, "1200");
  loop.Step(LocalTournament::kAnswerCalls);
  // Each is taken, so the game stops sending; none but the first counts.
  EXPECT_EQ(heard, (std::vector<std::string>{"success @3", "success @3", "success @6"}));
  EXPECT_EQ(tournament.Submissions(), (std::vector<Submission>{
                                          {"500", "counted", ""},
                                          {"900", "ignored", "the match already counts a score"},
                                          {"1200", "ignored", "the match already counts a score"},
                                      }));
  EXPECT_EQ(tournament.CountedScore(), 500);
}

TEST_F(LocalTournamentTest, AScoreThatIsNotADecimalIntegerFailsAndCountsNothing) {
  LocalTournament& tournament = Start(Path());
  // The twenty nines do not fit 64 bits and are refused, not cut down to the largest number. The
  // text with a quote must come back from the table letter for letter, which shows it was stored
  // as a value and not run as SQL.
  const std::vector<std::string> bad = {
      "",
      "12a",
      " 12",
      "12 ",
      "+5",
      "1.5",
      "1e3",
      "0x10",
      "99999999999999999999",
      "1'); DROP TABLE submissions; --",
  };
  // All are sent in one frame, so all are answered at frame 3, in the order sent.
  for (const std::string& score : bad)
    Submit(tournament, score);
  loop.Step(LocalTournament::kAnswerCalls);
  // The sizes must match before the loop below indexes both lists.
  ASSERT_EQ(heard.size(), bad.size());
  const std::vector<Submission> rows = tournament.Submissions();
  ASSERT_EQ(rows.size(), bad.size());
  for (std::size_t i = 0; i < bad.size(); ++i) {
    SCOPED_TRACE(bad[i]);
    const std::string reason = "\"" + bad[i] + "\" is not a decimal integer";
    EXPECT_EQ(heard[i], "failure: " + reason + " @3");
    EXPECT_EQ(rows[i], (Submission{bad[i], "failed", reason}));
  }
  EXPECT_FALSE(tournament.CountedScore());

  // The failures have not used up the match: it still takes its first valid score.
  heard.clear();
  Submit(tournament, "-40");  // a score below zero is still a score
  loop.Step(LocalTournament::kAnswerCalls);
  EXPECT_EQ(heard, (std::vector<std::string>{"success @6"}));
  EXPECT_EQ(tournament.CountedScore(), -40);
}

// Leaving the match or a crash before the answer: the score was on disk before SubmitScore
// returned, and the next start on the file delivers it, once.
TEST_F(LocalTournamentTest, ASubmissionWithoutAnAnswerIsDeliveredOnceByTheNextStart) {
  for (const bool crash : {false, true}) {
    SCOPED_TRACE(crash ? "killed" : "left the match");
    const std::string path = Path(crash ? "killed.db" : "left.db");
    if (crash) {
      // The child must not return into the test runner, so each of its ways out ends the process:
      // a callback that came too early exits with 1, and _exit(2) stands behind the signal.
      const pid_t child = fork();
      ASSERT_NE(child, -1);
      if (child == 0) {
        LogCapture quiet;
        LocalTournament tournament(7, {}, path);
        tournament.SubmitScore(
            "777", [] { _exit(1); }, [](std::string) { _exit(1); });
        // SIGKILL cannot be caught and runs no destructor, so what the next start finds is what
        // SubmitScore had already written.
        raise(SIGKILL);
        _exit(2);
      }
      int status = 0;
      // Waiting also makes sure the child is gone before its file is opened again.
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    } else {
      Submit(Start(path, 7), "777");
      // The match is left one frame before the answer; the frames after that must not call the
      // callbacks of a tournament that is gone.
      loop.Step(LocalTournament::kAnswerCalls - 1);
      engine.SetTournament(nullptr);
      loop.Step(LocalTournament::kAnswerCalls);
      EXPECT_TRUE(heard.empty()) << "answered a game that left";
    }

    LogCapture log;
    {
      // The constructor does the delivery, without a frame being stepped. The score goes to the
      // match it was sent for, so this new match has no submissions and no counted score.
      LocalTournament next(8, {}, path);
      EXPECT_EQ(next.DeliveredFromEarlierRuns(), (std::vector<Submission>{{"777", "counted", ""}}));
      EXPECT_TRUE(next.Submissions().empty()) << "counted for its own match, not this one";
      EXPECT_FALSE(next.CountedScore());
    }
    EXPECT_TRUE(log.Contains(
        "LocalTournament: delivered score \"777\", left pending by an earlier run: counted"));
    // A further start has nothing left to deliver.
    EXPECT_TRUE(LocalTournament(9, {}, path).DeliveredFromEarlierRuns().empty());
  }
}

TEST_F(LocalTournamentTest, VolumesAreClampedAndSurviveARestartOnAFileOnly) {
  {
    // Volumes are kept between 0 and 1: 1.5 becomes 1, and the -2 set further down becomes 0. 0.25
    // is exact in binary, so it can be compared for equality after its trip through the file.
    LocalTournament tournament(1, {}, Path());
    EXPECT_EQ(tournament.MusicVolume(), 1);
    EXPECT_EQ(tournament.EffectsVolume(), 1);
    tournament.SetMusicVolume(0.25f);
    tournament.SetEffectsVolume(1.5f);
    EXPECT_EQ(tournament.EffectsVolume(), 1);
  }
  {
    LocalTournament tournament(2, {}, Path());
    EXPECT_EQ(tournament.MusicVolume(), 0.25f);
    EXPECT_EQ(tournament.EffectsVolume(), 1);
    tournament.SetEffectsVolume(-2);
    LogCapture log;
    // NaN is neither below 0 nor above 1, so it cannot be clamped; it is logged and the volume
    // keeps its old value.
    tournament.SetMusicVolume(std::nanf(""));
    EXPECT_EQ(tournament.MusicVolume(), 0.25f);
    EXPECT_TRUE(log.Contains("LocalTournament: ignoring NaN for the music volume"));
  }
  LocalTournament tournament(3, {}, Path());
  EXPECT_EQ(tournament.MusicVolume(), 0.25f);
  EXPECT_EQ(tournament.EffectsVolume(), 0);

  LocalTournament(1).SetMusicVolume(0.5f);
  EXPECT_EQ(LocalTournament(1).MusicVolume(), 1) << "in memory, nothing is kept";
}

TEST_F(LocalTournamentTest, AFileItCannotUseLeavesTheMatchInMemoryAndADamagedOneIsMovedAside) {
  // The fixed seed gives the same bytes in every run, and they are compared with the rescued file
  // at the end.
  std::mt19937 random(7);
  std::string garbage(4096, '\0');
  for (char& byte : garbage)
    byte = static_cast<char>(random());
  // The temporary stream closes at the end of the statement, so the bytes are on disk before a
  // tournament opens the file.
  std::ofstream(Path("damaged.db"), std::ios::binary) << garbage;
  // A plain file where the second case needs a folder, so no database can be created under it.
  std::ofstream(Path("file")) << "not a folder";

  const struct {
    const char* name;
    std::string path;
    bool persistent;
    std::string logged;
  } cases[] = {
      {"damaged", Path("damaged.db"), true, "and started a new one"},
      {"parent is a file", Path("file/platform.db"), false, "keeping the results in memory only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    LogCapture log;
    LocalTournament& tournament = Start(c.path);
    EXPECT_EQ(tournament.Persistent(), c.persistent);
    // One line per start, naming the path; the ASSERT guards the index below.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(c.path), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find(c.logged), std::string::npos) << log.Lines()[0].text;
    // Whether on a new file or in memory, the match still takes a score. The frame count runs on
    // from case to case, so just the number of answers is checked.
    Submit(tournament, "60");
    loop.Step(LocalTournament::kAnswerCalls);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(tournament.CountedScore(), 60);
  }
  std::vector<std::string> rescued;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    if (entry.path().filename().string().starts_with("damaged.db.corrupt-")) {
      std::ifstream in(entry.path(), std::ios::binary);
      rescued.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  // Exactly one file was moved aside, with its bytes untouched.
  EXPECT_EQ(rescued, std::vector<std::string>{garbage});
}

TEST_F(LocalTournamentTest, ZeroTournamentTakesEveryScoreOnALaterFrame) {
  auto tournament = std::make_unique<ZeroTournament>();
  // The score is sent before the engine owns the tournament; its answer comes at frame 2, once the
  // engine drives it.
  Submit(*tournament, "not even a number");
  engine.SetTournament(std::move(tournament));
  loop.Step(4);
  EXPECT_EQ(heard, (std::vector<std::string>{"success @2"}));
}

}  // namespace
}  // namespace platform
