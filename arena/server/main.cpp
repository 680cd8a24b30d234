// brindle-arena: the tournament server. Serves the HTTP/JSON API and/or runs verification
// workers, on an SQLite file or a PostgreSQL database shared by any number of such processes.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "arena/ArenaServer.h"
#include "arena/PostgresStorage.h"
#include "arena/SqliteStorage.h"
#include "arena/VerificationWorker.h"

namespace {

namespace fs = std::filesystem;

std::int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The verifier built and installed beside this program.
std::string VerifierBesideUs() {
  std::error_code error;
  // The link names the running binary, so the working directory does not matter:
  // /opt/a/brindle-arena gives /opt/a/brindle-verify. If it cannot be read, the bare name is used.
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return (error ? fs::path("brindle-verify") : self.parent_path() / "brindle-verify").string();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app(
      "The Brindle tournament server: players, matches, submissions verified by replaying their\n"
      "recordings, and results, over an HTTP/JSON API.",
      "brindle-arena");
  std::string sqlite;
  std::string postgres;
  bool workerOnly = false;
  // -1 means the option was not given, since 0 is a valid choice: a process that serves HTTP and
  // verifies nothing.
  int workers = -1;
  arena::ServerSettings server;
  int leaseSeconds = 60;
  std::string verifier = VerifierBesideUs();
  auto* onSqlite =
      app.add_option("--sqlite", sqlite, "Keep everything in this SQLite file (one host)")
          ->type_name("FILE");
  auto* onPostgres =
      app.add_option("--postgres", postgres,
                     "Keep everything in this PostgreSQL database (a libpq URL; give the password "
                     "through PGPASSWORD or a .pgpass file, not in the URL)")
          ->type_name("URL");
  // Giving both is a parse error; giving neither is caught after parsing.
  onSqlite->excludes(onPostgres);
  app.add_flag("--worker", workerOnly, "Verify submissions only; serve no HTTP");
  app.add_option("--workers", workers,
                 "Verification workers in this process (default 2; 1 with --worker)")
      ->check(CLI::Range(0, 256));
  app.add_option("--bind", server.bind, "The address to listen on (default 127.0.0.1)");
  app.add_option("--port", server.port, "The port to listen on (default 8470)")
      ->check(CLI::Range(0, 65535));
  app.add_option("--http-threads", server.threads, "Connections served at once (default 64)")
      ->check(CLI::Range(1, 4096));
  app.add_option("--rate", server.requestsPerSecond,
                 "Requests a second allowed per token and per address (default 20, bursts of 2x)")
      ->check(CLI::Range(0.1, 1e6));
  app.add_option("--lease", leaseSeconds,
                 "Seconds a worker holds a job before another may take it (default 60)")
      ->check(CLI::Range(1, 86400));
  app.add_option("--verifier", verifier, "The brindle-verify program (default: beside this one)")
      ->type_name("FILE");
  // Returns from main on a bad option, and also after printing the help.
  CLI11_PARSE(app, argc, argv);
  if (sqlite.empty() && postgres.empty()) {
    std::fputs("brindle-arena: say where the data lives: --sqlite FILE or --postgres URL\n",
               stderr);
    return 2;
  }
  if (workers < 0)
    workers = workerOnly ? 1 : 2;
  // Worked out after parsing so that --rate counts: --rate 5 gives a burst of 10.
  server.burst = server.requestsPerSecond * 2;
  server.clock = UnixNow;

  // The signals are taken by one thread of their own, which stops everything in order.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Threads inherit the signal mask, so this must come before the workers and the waiter start.
  // Otherwise a signal could reach a thread that has it unblocked and end the process without the
  // cleanup below.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  // Writing to a connection the client has closed then returns an error instead of killing the
  // process.
  signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<arena::Storage> storage;
  try {
    if (!sqlite.empty())
      storage = std::make_unique<arena::SqliteStorage>(sqlite);
    else
      storage = std::make_unique<arena::PostgresStorage>(postgres);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brindle-arena: %s\n", e.what());
    return 1;
  }

  // The recordings wait for their replay in a folder of this process's own (mkdtemp: new,
  // private, never one that someone else made first).
  std::string pattern = (fs::temp_directory_path() / "brindle-arena-XXXXXX").string();
  // mkdtemp writes the final name over the X's in pattern, so folder is copied from it only
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("brindle-arena: a folder for the replays");
    return 1;
  }
  const std::string folder = pattern;
  std::error_code fsError;

  std::unique_ptr<arena::ArenaServer> http;
  if (!workerOnly) {
    http = std::make_unique<arena::ArenaServer>(*storage, server);
    try {
      // The port printed is the one Bind returns, because --port may be 0. The flush gets the line
      // out at once even when stdout is a pipe or a file.
      const int port = http->Bind();
      std::printf("brindle-arena: listening on http://%s:%d\n", server.bind.c_str(), port);
      std::fflush(stdout);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "brindle-arena: %s\n", e.what());
      return 1;
    }
  }

  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  char host[256] = "host";
  // The last byte stays zero, so a host name that is cut short still ends properly.
  gethostname(host, sizeof host - 1);
  for (int i = 0; i < workers; ++i) {
    arena::WorkerSettings settings;
    // Host, process and index together tell lease holders apart, as in "alpha:4121:0".
    settings.name = std::string(host) + ":" + std::to_string(getpid()) + ":" + std::to_string(i);
    settings.verifier = verifier;
    settings.folder = folder + "/worker-" + std::to_string(i);
    settings.leaseSeconds = leaseSeconds;
    settings.clock = UnixNow;
    // settings is copied because it ends with each turn of the loop; storage and stop are shared
    // by reference and outlive the threads, which are joined below.
    threads.emplace_back(
        [&storage, &stop, settings] { arena::VerificationWorker(*storage, settings).Run(stop); });
  }
  std::printf("brindle-arena: %d verification worker%s\n", workers, workers == 1 ? "" : "s");
  std::fflush(stdout);

  // Sleeps until SIGINT or SIGTERM. Being an ordinary thread and not a signal handler, it may call
  // Stop, which can lock or allocate. The flag is set first, so workers wind down while the server
  // stops.
  std::thread waiter([&] {
    int received = 0;
    sigwait(&signals, &received);
    stop = true;
    if (http)
      http->Stop();
  });
  // With HTTP the main thread serves inside Run; without it, it waits here for the signal. The
  // second join is skipped if the waiter has already been joined.
  if (http) {
    http->Run();
  } else {
    waiter.join();
  }
  if (waiter.joinable())
    waiter.join();
  // Workers look at stop between jobs, so a replay under way is finished first. The folder goes
  // last because the replays use it.
  for (std::thread& thread : threads)
    thread.join();
  fs::remove_all(folder, fsError);
  return 0;
}
