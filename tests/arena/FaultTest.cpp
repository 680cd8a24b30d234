// Workers and servers killed mid-job, many workers on one queue, a database restarted: no
// acknowledged submission is lost and none is decided twice.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <ctime>
#include <mutex>
#include <set>

#include "tests/arena/ArenaHarness.h"

// libpqxx 6.4 drops the libpq result of a statement (or of its BEGIN) whose connection broke
// under it without freeing it; the restart test breaks connections on purpose. Its internal
// frames have no symbols, so the library is named.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer matches the pattern against module names as well as function and source file
  // names, so this hides a leak with any frame inside that library.
  return "leak:libpqxx-6.4.so\n";
}

namespace arena_test {
namespace {

// The parameter is the backend name handed to Arena: "postgres" starts a cluster, and the other
// value uses an SQLite file.
class FaultTest : public ::testing::TestWithParam<std::string> {};

// A macro rather than a function, because GTEST_SKIP returns from the function it stands in and
// must leave the test body itself. It expands to a declaration and an open-ended if, so the
// caller's semicolon closes it and it cannot be the single statement of a branch.
#define ARENA_OR_SKIP(name, ...)         \
  Arena name(GetParam(), ##__VA_ARGS__); \
  if (!name.Skip().empty())              \
  GTEST_SKIP() << "PostgreSQL is not available: " << name.Skip()

std::string Script(const std::filesystem::path& file, const std::string& text) {
  // The temporary stream closes at the end of this statement, so the script is complete and no
  // longer open for writing when it is run.
  std::ofstream(file) << "#!/bin/sh\n" << text << '\n';
  chmod(file.c_str(), 0755);
  return file.string();
}

// A file that cannot be opened reads as an empty string, so this can be used in failure messages
// before a log exists.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A brindle-arena process of its own, killed with SIGKILL (or ended) when the test is done.
class ArenaProcess {
 public:
  ArenaProcess(std::vector<std::string> args, const std::filesystem::path& log) {
    args.insert(args.begin(), BRINDLE_ARENA);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so they are taken only after the program name is
    // inserted, which may move the strings, and args must stay unchanged until the spawn.
    for (std::string& arg : args)
      argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Appending lets a process started again with the same log path keep what its predecessor
    // wrote.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
  }
  ~ArenaProcess() { Kill(SIGKILL); }
  ArenaProcess(const ArenaProcess&) = delete;
  ArenaProcess& operator=(const ArenaProcess&) = delete;

  // Waits for the process to end, so on return it has let go of its port and files. A signal the
  // process ignores would block here. Clearing pid_ makes a second call, such as the destructor's,
  // do nothing instead of signalling a reused process id.
  void Kill(int signal) {
    if (pid_ <= 0)
      return;
    kill(pid_, signal);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

std::vector<std::string> StorageArgs(Arena& arena) {
  if (!arena.PostgresUrl().empty())
    return {"--postgres", arena.PostgresUrl()};
  return {"--sqlite", arena.DatabaseFile()};
}

std::int64_t RealNow() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

TEST_P(FaultTest, AWorkerKilledMidJobLeavesItToAnother) {
  ARENA_OR_SKIP(arena);
  arena.now = RealNow();  // the worker process reads the real clock
  const auto ada = arena.Register("Ada");
  const arena::Match match = arena.SeededMatch(ada.id, "practice");
  const Answer made = arena.Submit(match.code, ada.token, "ada-submission", 356, Golden("ended"));
  ASSERT_EQ(made.status, 202);

  const std::filesystem::path pidFile = arena.Folder() / "replay.pid";
  // The id is written beside the final name and then renamed, so a test that sees the file never
  // reads it half written. The exec keeps the shell's process id, so the recorded id is that of
  // the sleep.
  const std::string stuck =
      Script(arena.Folder() / "stuck-verifier", "echo $$ > " + pidFile.string() + ".new && mv " +
                                                    pidFile.string() + ".new " + pidFile.string() +
                                                    "\nexec sleep 60");
  std::vector<std::string> args = StorageArgs(arena);
  args.insert(args.end(), {"--worker", "--verifier", stuck, "--lease", "2"});
  ArenaProcess worker(args, arena.Folder() / "worker.log");
  ASSERT_TRUE(Arena::WaitFor([&] { return std::filesystem::exists(pidFile); }))
      << ReadFile(arena.Folder() / "worker.log");
  worker.Kill(SIGKILL);
  // SIGKILL on the worker does not reach the verifier it started, so that one is ended by its
  // recorded id.
  kill(std::stoi(ReadFile(pidFile)), SIGKILL);
  EXPECT_EQ(arena.Call("GET", "/v1/submissions/" + to_string(made.body["submission_id"]), ada.token)
                .body["status"],
            "pending");

  // The harness clock stands still between assignments, so it is moved by hand. A 2 second lease
  // taken at second T ends at T + 2, and this sets at least T + 3.
  arena.now = RealNow() + 3;  // past the dead worker's lease
  arena.StartWorker(BRINDLE_VERIFY);
  ASSERT_TRUE(Arena::WaitFor([&] {
    return arena.Call("GET", "/v1/submissions/" + to_string(made.body["submission_id"]), ada.token)
               .body["status"] == "verified";
  }));
  // The killed worker's try counts as the first attempt and the finishing worker's as the second.
  // The statement needs no filter because the test makes a single submission.
  EXPECT_EQ(arena.Scalar("SELECT attempts FROM submissions"), 2);
  EXPECT_EQ(arena.Scalar("SELECT verified_score FROM submissions"), 356);
}

TEST_P(FaultTest, ManyWorkersInManyProcessesReplayEachJobOnce) {
  ARENA_OR_SKIP(arena);
  arena.now = RealNow();
  const auto host = arena.Register("Host");
  const arena::Match match = arena.SeededMatch(host.id, "practice");
  const std::filesystem::path replays = arena.Folder() / "replays.log";
  // Each run appends its first argument as one line and then becomes the real verifier with the
  // same arguments, so the log has a line per replay and verdicts stay real.
  const std::string counting =
      Script(arena.Folder() / "counting-verifier",
             "echo \"$1\" >> " + replays.string() + "\nexec " + BRINDLE_VERIFY + " \"$@\"");
  constexpr int kSubmissions = 40;
  const char* recordings[] = {"ended", "won", "timeup"};
  // Paired with recordings by index: submission 4 takes index 1, so it sends "won" with 4315.
  const std::int64_t scores[] = {356, 4315, 390};
  for (int i = 0; i < kSubmissions; ++i) {
    const auto player = arena.Register("Player " + std::to_string(i));
    ASSERT_EQ(arena.Call("POST", "/v1/matches/" + match.code + "/join", player.token).status, 200);
    ASSERT_EQ(arena
                  .Submit(match.code, player.token, "submission-" + std::to_string(i),
                          scores[i % 3], Golden(recordings[i % 3]))
                  .status,
              202);
  }
  std::vector<std::unique_ptr<ArenaProcess>> processes;
  for (int p = 0; p < 2; ++p) {
    std::vector<std::string> args = StorageArgs(arena);
    args.insert(args.end(), {"--worker", "--workers", "3", "--verifier", counting});
    processes.push_back(std::make_unique<ArenaProcess>(
        args, arena.Folder() / ("workers-" + std::to_string(p) + ".log")));
  }
  // With two processes of three workers each, eight workers share the queue.
  for (int i = 0; i < 2; ++i)
    arena.StartWorker(counting);
  ASSERT_TRUE(Arena::WaitFor([&] {
    return arena.Scalar("SELECT COUNT(*) FROM submissions WHERE status = 'verified'") ==
           kSubmissions;
  })) << arena.Scalar("SELECT COUNT(*) FROM submissions WHERE status = 'rejected'")
      << " rejected";
  for (auto& process : processes)
    process->Kill(SIGTERM);

  std::istringstream lines(ReadFile(replays));
  std::multiset<std::string> replayed;
  // Only the last path component is kept, so one job's file replayed from two workers' folders
  // shows up as a duplicate.
  for (std::string line; std::getline(lines, line);)
    replayed.insert(std::filesystem::path(line).filename().string());
  EXPECT_EQ(replayed.size(), static_cast<std::size_t>(kSubmissions));
  for (const std::string& file : replayed)
    EXPECT_EQ(replayed.count(file), 1u) << file;
  EXPECT_EQ(arena.Scalar("SELECT MAX(attempts) FROM submissions"), 1);
}

// Clients that retry with the same key until they are answered, against a server that is killed
// and started again, or a database that restarts, under them.
struct Crowd {
  // Guards acknowledged, which the player threads fill; answered is atomic so that a test can poll
  // it without the lock.
  std::mutex mutex;
  std::set<std::int64_t> acknowledged;
  std::atomic<int> answered{0};
};

void PlayUntilAcknowledged(Arena& arena, const std::string& code, int index, Crowd& crowd) {
  // One deadline covers all three requests of a player. Past it, retry hands back the last answer,
  // so the assertion after it fails instead of the loop running on.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  const auto retry = [&](auto call) {
    for (;;) {
      const Answer answer = call();
      // Status 0 is what Call leaves when no HTTP answer came, as when the server is down. That
      // and 503 are tried again; any other status is final.
      if ((answer.status != 0 && answer.status != 503) || std::chrono::steady_clock::now() > until)
        return answer;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  };
  const Answer made = retry([&] {
    return arena.Call("POST", "/v1/players", "", Json{{"name", "Player " + std::to_string(index)}});
  });
  // A failed assertion here returns from this function only: the thread ends, the player is
  // missing from acknowledged, and the caller's size check fails too.
  ASSERT_EQ(made.status, 201);
  const std::string token = made.body["token"];
  ASSERT_EQ(
      retry([&] { return arena.Call("POST", "/v1/matches/" + code + "/join", token); }).status,
      200);
  // The key depends only on the index, so each retry repeats the same submission. A first try that
  // was stored but whose answer was lost must not become a second row.
  const Answer submitted = retry([&] {
    return arena.Submit(code, token, "crowd-submission-" + std::to_string(index), 356,
                        Golden("ended"));
  });
  ASSERT_TRUE(submitted.status == 202 || submitted.status == 200) << submitted.body;
  const std::lock_guard<std::mutex> lock(crowd.mutex);
  // The insert fails if two players were given the same submission id.
  EXPECT_TRUE(
      crowd.acknowledged.insert(submitted.body["submission_id"].get<std::int64_t>()).second);
  ++crowd.answered;
}

TEST_P(FaultTest, AServerKilledMidSubmissionsLosesNothingAcknowledged) {
  ARENA_OR_SKIP(arena);
  arena.now = RealNow();
  const auto host = arena.Register("Host");
  const arena::Match match = arena.SeededMatch(host.id, "practice");
  // The in-process server stays up for the setup; the clients talk to a process of its own.
  const int port = FreePort();
  std::vector<std::string> args = StorageArgs(arena);
  // A job the killed server's workers held is taken again once its short lease runs out.
  args.insert(args.end(), {"--port", std::to_string(port), "--workers", "2", "--lease", "2",
                           "--verifier", BRINDLE_VERIFY});
  const std::filesystem::path log = arena.Folder() / "server.log";
  auto server = std::make_unique<ArenaProcess>(args, log);
  Arena::Redirect redirect(arena, port);
  // A request without a token gets 401 once the new server listens; until then the status is 0.
  ASSERT_TRUE(Arena::WaitFor([&] { return arena.Call("GET", "/v1/me").status == 401; }))
      << ReadFile(log);

  constexpr int kPlayers = 40;
  Crowd crowd;
  std::vector<std::thread> players;
  for (int i = 0; i < kPlayers; ++i)
    players.emplace_back([&, i] { PlayUntilAcknowledged(arena, match.code, i, crowd); });
  // At least 5 of the 40 players have finished before the kill, so there are acknowledged
  // submissions to lose.
  ASSERT_TRUE(Arena::WaitFor([&] { return crowd.answered >= 5; }));
  server->Kill(SIGKILL);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The same arguments bring the server back on the same port and database, where the retrying
  // clients find it.
  server = std::make_unique<ArenaProcess>(args, log);
  for (std::thread& player : players)
    player.join();

  EXPECT_EQ(crowd.acknowledged.size(), static_cast<std::size_t>(kPlayers));
  // Together with the 40 distinct ids, 40 rows show that nothing acknowledged vanished and no
  // retry left an extra row.
  EXPECT_EQ(arena.Rows("submissions"), kPlayers);
  ASSERT_TRUE(Arena::WaitFor([&] {
    return arena.Scalar("SELECT COUNT(*) FROM submissions WHERE status = 'verified'") == kPlayers;
  }));
}

// Only a database server restarts: PostgreSQL alone.
TEST(PostgresFaultTest, ADatabaseRestartIsWaitedOutByRetries) {
  Arena arena("postgres", 2);
  if (!arena.Skip().empty())
    GTEST_SKIP() << "PostgreSQL is not available: " << arena.Skip();
  const auto host = arena.Register("Host");
  const arena::Match match = arena.SeededMatch(host.id, "practice");
  constexpr int kPlayers = 30;
  Crowd crowd;
  std::vector<std::thread> players;
  for (int i = 0; i < kPlayers; ++i) {
    players.emplace_back([&, i] { PlayUntilAcknowledged(arena, match.code, i, crowd); });
    // At i = 10 eleven players have been started; the other nineteen start after the database is
    // back.
    if (i == kPlayers / 3) {
      ASSERT_TRUE(arena.Cluster()->Stop());
      // Shows that the server itself stays up and reports the outage as 503, the status the
      // players retry on.
      EXPECT_EQ(arena.Call("GET", "/v1/matches/" + match.code + "/results").status, 503);
      ASSERT_TRUE(arena.Cluster()->Start());
    }
  }
  for (std::thread& player : players)
    player.join();
  EXPECT_EQ(crowd.acknowledged.size(), static_cast<std::size_t>(kPlayers));
  EXPECT_EQ(arena.Rows("submissions"), kPlayers);
  // The two workers started with the arena lived through the restart, so this also shows that they
  // take up work again.
  ASSERT_TRUE(Arena::WaitFor([&] {
    return arena.Scalar("SELECT COUNT(*) FROM submissions WHERE status = 'verified'") == kPlayers;
  }));
}

// The generator names each run after its backend, as in Databases/FaultTest.<test>/sqlite, instead
// of by index.
INSTANTIATE_TEST_SUITE_P(Databases, FaultTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace arena_test
