// The tournament server under load, over loopback: players on threads register, join one match
// and submit the golden recordings (keep-alive connections, one a thread), while 4 workers
// replay them with the real verifier. Figures: verified submissions a minute, from the first
// submission to the last verdict, and the time a submission takes to be answered (p50, p99).
// Bounded: a fixed count of players, and a verdict wait of at most two minutes. On SQLite by
// default; ARENA_LOAD_POSTGRES='host=… port=… user=…' (libpq's keyword form) runs it on that
// PostgreSQL server, in a database of each run's own, dropped after. ARENA_LOAD_PLAYERS=N and
// ARENA_LOAD_THREADS=T add a run of those counts.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>
#include <sstream>
#include <thread>
#include <vector>

#include "arena/ArenaServer.h"
#include "arena/PostgresStorage.h"
#include "arena/SecureRandom.h"
#include "arena/SqliteStorage.h"
#include "arena/VerificationWorker.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// Built from the path this source was compiled under, so a run needs the source tree still in
// place.
const fs::path kGolden = fs::path(__FILE__).parent_path() / ".." / "tests" / "app" / "golden";

// A file that cannot be opened gives an empty string rather than an error.
std::string Read(const fs::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Wall-clock seconds for the server, the workers and the stored records; durations are measured on
// the steady clock, which a clock adjustment cannot shift.
std::int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Each iteration sets up its own folder, storage, server, workers and match and takes them down
// again, so no run counts the rows of another. Players go through HTTP; the host, the match and
// the count of verdicts go straight to the storage.
void ArenaLoad(benchmark::State& state) {
  const int players = static_cast<int>(state.range(0));
  const int threads = static_cast<int>(state.range(1));
  constexpr int kWorkers = 4;
  const std::string recordings[] = {Read(kGolden / "ended.recording"),
                                    Read(kGolden / "won.recording"),
                                    Read(kGolden / "timeup.recording")};
  // Same order as the recordings, since p % 3 picks from both: player 4 sends won.recording with
  // 4315.
  const std::int64_t scores[] = {356, 4315, 390};
  for (auto _ : state) {
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable string.
    std::string pattern = (fs::temp_directory_path() / "arena-load-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    std::unique_ptr<arena::Storage> storage;
    const char* postgres = std::getenv("ARENA_LOAD_POSTGRES");
    const std::string database = "arena_load_" + arena::RandomHex(6);
    if (postgres != nullptr) {
      pqxx::connection admin(postgres);
      // PostgreSQL refuses CREATE DATABASE inside a transaction block, hence the nontransaction.
      pqxx::nontransaction(admin).exec0("CREATE DATABASE " + database);
      storage =
          std::make_unique<arena::PostgresStorage>(std::string(postgres) + " dbname=" + database);
    } else {
      storage = std::make_unique<arena::SqliteStorage>((folder / "arena.db").string());
    }
    arena::ServerSettings settings;
    // Port 0 lets the system pick a free port, which Bind returns for the clients.
    settings.port = 0;
    // Eight more than the crowd, whose threads each keep a connection open.
    settings.threads = threads + 8;
    settings.requestsPerSecond = 1e6;
    settings.burst = 1e6;
    settings.clock = UnixNow;
    arena::ArenaServer server(*storage, settings);
    const int port = server.Bind();
    std::thread serving([&] { server.Run(); });
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
      arena::WorkerSettings worker{"load-" + std::to_string(w), BRINDLE_VERIFY,
                                   (folder / ("worker-" + std::to_string(w))).string(), 60,
                                   UnixNow};
      // The settings are captured by value because the loop's own object is gone once its
      // iteration ends.
      workers.emplace_back([&, worker] { arena::VerificationWorker(*storage, worker).Run(stop); });
    }
    // The host only opens the match; it sends no submission, so the verdict count does not wait
    // for one.
    const std::int64_t host =
        storage->CreatePlayer("Host", arena::HashToken(arena::NewToken()), UnixNow()).id;
    const std::string code =
        storage->CreateMatch(host, {"practice", 120, 14u}, UnixNow()).first.code;

    std::mutex mutex;
    std::vector<double> answers;  // milliseconds
    std::atomic<int> failed{0};
    std::map<std::string, int> failures;  // what went wrong, for the label
    // Runs on the crowd's threads, so the map is changed under the mutex. A reply is filed by its
    // status, a request that got none by its error: a join answered 409 counts under "join 409".
    const auto fail = [&](const httplib::Result& result, const char* call) {
      ++failed;
      const std::lock_guard<std::mutex> lock(mutex);
      ++failures[std::string(call) + " " +
                 (result ? std::to_string(result->status) : httplib::to_string(result.error()))];
    };
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> crowd;
    for (int t = 0; t < threads; ++t) {
      crowd.emplace_back([&, t] {
        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);  // as libcurl, the game's client, does
        std::vector<double> mine;
        // Players are dealt out in strides, so no two threads share one: with 500 players and 16
        // threads, thread 0 takes 0, 16, up to 496, which is 32 players, and thread 4 takes 31.
        for (int p = t; p < players; p += threads) {
          const auto made = client.Post(
              "/v1/players", Json{{"name", "P" + std::to_string(p)}}.dump(), "application/json");
          if (!made || made->status != 201) {
            fail(made, "register");
            continue;
          }
          const httplib::Headers auth = {
              {"Authorization", "Bearer " + Json::parse(made->body)["token"].get<std::string>()}};
          const auto joined =
              client.Post(("/v1/matches/" + code + "/join").c_str(), auth, "", "application/json");
          httplib::Headers submit = auth;
          // The key differs for each player, so no submission passes for a repeat of another.
          submit.emplace("Idempotency-Key", "load-submission-" + std::to_string(p));
          const std::string body =
              Json{{"score", scores[p % 3]}, {"recording", recordings[p % 3]}}.dump();
          // The body is built before the clock starts, and registering and joining are over, so
          // the time covers the submission alone.
          const Clock::time_point sent = Clock::now();
          const auto answered = client.Post(("/v1/matches/" + code + "/submissions").c_str(),
                                            submit, body, "application/json");
          mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
          // Checked after the submission so that nothing comes between the two calls; one player
          // can add both a join and a submit failure.
          if (!joined || joined->status != 200)
            fail(joined, "join");
          if (!answered || answered->status != 202)
            fail(answered, "submit");
        }
        // Each thread collects its own times and merges them once, which keeps it from waiting for
        // the mutex between requests.
        const std::lock_guard<std::mutex> lock(mutex);
        answers.insert(answers.end(), mine.begin(), mine.end());
      });
    }
    // From here on the answers and failures are read without the mutex, as the threads that wrote
    // them have ended.
    for (std::thread& player : crowd)
      player.join();
    // Every verdict in, or two minutes.
    std::size_t verified = 0;
    std::size_t rejected = 0;
    const std::int64_t match = storage->MatchByCode(code)->id;
    for (const Clock::time_point until = Clock::now() + std::chrono::minutes(2);
         Clock::now() < until;) {
      // Results lists the match's rows anew at each poll, so the counts start from zero again.
      verified = rejected = 0;
      for (const arena::ResultRow& row : storage->Results(match)) {
        verified += row.status == "verified";
        rejected += row.status == "rejected";
      }
      if (verified + rejected >= answers.size())
        break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The workers use the storage until they see the flag, so they are joined before it is
    // destroyed. Stop is what lets Run return; joining the serving thread before it would wait
    // forever.
    stop = true;
    for (std::thread& worker : workers)
      worker.join();
    server.Stop();
    serving.join();
    std::sort(answers.begin(), answers.end());
    // Needs the sorted times and rounds the index down: of 500 answers, 0.99 * 499 = 494.01 picks
    // index 494.
    const auto at = [&](double share) {
      return answers.empty() ? 0.0
                             : answers[static_cast<std::size_t>(share * (answers.size() - 1))];
    };
    state.counters["verified_per_min"] = static_cast<double>(verified) / seconds * 60;
    state.counters["verified"] = static_cast<double>(verified);
    state.counters["rejected"] = static_cast<double>(rejected);
    state.counters["failed"] = failed.load();
    state.counters["submit_p50_ms"] = at(0.50);
    state.counters["submit_p99_ms"] = at(0.99);
    state.counters["submit_max_ms"] = answers.empty() ? 0.0 : answers.back();
    // Comes out like "failed: join 409 x2, submit 429 x1", and stays empty when nothing failed.
    std::string label;
    for (const auto& [what, count] : failures)
      label += (label.empty() ? "failed: " : ", ") + what + " x" + std::to_string(count);
    state.SetLabel(label);
    // PostgreSQL will not drop a database that still has sessions, so the storage goes first.
    storage.reset();
    if (postgres != nullptr) {
      pqxx::connection admin(postgres);
      pqxx::nontransaction(admin).exec0("DROP DATABASE " + database);
    }
    // With an error code remove_all reports trouble instead of throwing, so a leftover folder does
    // not end the run.
    std::error_code error;
    fs::remove_all(folder, error);
  }
}

// The extra run needs both variables. Text that is no number reads as 0 and is raised to 1.
void Counts(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"players", "threads"})->Args({500, 16})->Args({1500, 50});
  const char* players = std::getenv("ARENA_LOAD_PLAYERS");
  const char* threads = std::getenv("ARENA_LOAD_THREADS");
  if (players != nullptr && threads != nullptr) {
    benchmark->Args(
        {std::clamp(std::atoi(players), 1, 20000), std::clamp(std::atoi(threads), 1, 500)});
  }
}

// One iteration, as the library would otherwise repeat the whole load to fill its minimum time.
// Real time, because the work is done on other threads while this one mostly waits.
BENCHMARK(ArenaLoad)->Apply(Counts)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
