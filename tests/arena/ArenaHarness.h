#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <sqlite3.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "arena/ArenaServer.h"
#include "arena/PostgresStorage.h"
#include "arena/SqliteStorage.h"
#include "arena/VerificationWorker.h"
#include "tests/arena/PostgresCluster.h"

// The arena as the tests drive it: real storage (an SQLite file, or a throwaway PostgreSQL
// cluster), the real HTTP server on a free loopback port, workers that run the real verifier,
// and a clock the test moves.
namespace arena_test {

using Json = nlohmann::json;

inline std::string Golden(const std::string& name) {
  std::ifstream in(std::string(BRINDLE_GOLDEN) + "/" + name + ".recording", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The same match played, recorded as it is for another kind of match of its seed.
inline std::string WithHeader(std::string recording, const std::string& header) {
  return header + recording.substr(recording.find('\n'));
}

struct Answer {
  int status = 0;
  Json body;
  std::string retryAfter;
};

class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "wt-arena-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class Arena {
 public:
  // "sqlite" or "postgres"; Skip() says why PostgreSQL could not be had when its programs are
  // missing. A cluster that fails to start is a failure, and throws.
  explicit Arena(const std::string& backend, int workers = 0, double rate = 1000) {
    if (backend == "postgres") {
      cluster_ = std::make_unique<PostgresCluster>(folder_.Path());
      if (cluster_->Missing()) {
        skip_ = cluster_->Error();
        return;
      }
      if (cluster_->Url().empty())
        throw std::runtime_error(cluster_->Error());
      storage_ = std::make_unique<arena::PostgresStorage>(cluster_->Url());
    } else {
      storage_ = std::make_unique<arena::SqliteStorage>(DatabaseFile());
    }
    arena::ServerSettings settings;
    settings.port = 0;
    settings.threads = 32;
    settings.requestsPerSecond = rate;
    settings.burst = rate * 2;
    settings.clock = [this] { return now.load(); };
    server_ = std::make_unique<arena::ArenaServer>(*storage_, settings);
    port_ = server_->Bind();
    serving_ = std::thread([this] { server_->Run(); });
    for (int i = 0; i < workers; ++i)
      StartWorker(BRINDLE_VERIFY);
  }

  ~Arena() {
    stop_ = true;
    for (std::thread& worker : workers_)
      worker.join();
    if (server_) {
      server_->Stop();
      serving_.join();
    }
  }
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  const std::string& Skip() const { return skip_; }
  arena::Storage& Storage() { return *storage_; }
  PostgresCluster* Cluster() { return cluster_.get(); }
  const std::filesystem::path& Folder() const { return folder_.Path(); }
  std::string DatabaseFile() const { return (folder_.Path() / "arena.db").string(); }
  std::string PostgresUrl() const { return cluster_ ? cluster_->Url() : ""; }
  int Port() const { return port_; }

  void StartWorker(const std::string& verifier, int leaseSeconds = 60) {
    const int index = static_cast<int>(workers_.size());
    arena::WorkerSettings settings{"test-worker-" + std::to_string(index), verifier,
                                   (folder_.Path() / ("worker-" + std::to_string(index))).string(),
                                   leaseSeconds, [this] { return now.load(); }};
    workers_.emplace_back(
        [this, settings] { arena::VerificationWorker(*storage_, settings).Run(stop_); });
  }

  Answer Call(const std::string& method, const std::string& path, const std::string& token = "",
              const std::string& body = "", httplib::Headers headers = {}) {
    httplib::Client client("127.0.0.1", callPort_ != 0 ? callPort_.load() : port_);
    client.set_read_timeout(30);
    if (!token.empty())
      headers.emplace("Authorization", "Bearer " + token);
    httplib::Result result = method == "GET" ? client.Get(path.c_str(), headers)
                             : method == "PUT"
                                 ? client.Put(path.c_str(), headers, body, "application/json")
                                 : client.Post(path.c_str(), headers, body, "application/json");
    Answer answer;
    if (!result)
      return answer;
    answer.status = result->status;
    answer.body = Json::parse(result->body, nullptr, false);
    answer.retryAfter = result->get_header_value("Retry-After");
    return answer;
  }

  Answer Call(const std::string& method, const std::string& path, const std::string& token,
              const Json& body, httplib::Headers headers = {}) {
    return Call(method, path, token, body.dump(), std::move(headers));
  }

  struct Registered {
    std::int64_t id = 0;
    std::string token;
  };
  Registered Register(const std::string& name) {
    const Answer made = Call("POST", "/v1/players", "", Json{{"name", name}});
    EXPECT_EQ(made.status, 201) << made.body;
    return {made.body.value("player_id", std::int64_t{0}), made.body.value("token", "")};
  }

  Answer Submit(const std::string& code, const std::string& token, const std::string& key,
                std::int64_t score, const std::string& recording) {
    return Call("POST", "/v1/matches/" + code + "/submissions", token,
                Json{{"score", score}, {"recording", recording}}, {{"Idempotency-Key", key}});
  }

  // Waits (a bounded while) until `done` holds; whether it did.
  template <class Done>
  static bool WaitFor(Done done, std::chrono::seconds most = std::chrono::seconds(60)) {
    const auto until = std::chrono::steady_clock::now() + most;
    while (!done()) {
      if (std::chrono::steady_clock::now() > until)
        return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  // Rows of one of the arena's tables, counted beside the server.
  std::int64_t Rows(const std::string& table) { return Scalar("SELECT COUNT(*) FROM " + table); }

  // The one number a statement of the test's own gives.
  std::int64_t Scalar(const std::string& statement) {
    if (cluster_) {
      pqxx::connection connection(cluster_->Url());
      pqxx::work work(connection);
      return work.exec1(statement)[0].as<std::int64_t>();
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(DatabaseFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, statement.c_str(), -1, &stmt, nullptr);
    std::int64_t count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return count;
  }

  // A match of the golden recordings' deal (seed 14, 120 s), made by `player` as an operator's
  // tool would: clients never choose a seed.
  arena::Match SeededMatch(std::int64_t player, const std::string& kind) {
    return storage_->CreateMatch(player, {kind, 120, 14u}, now).first;
  }

  // Calls go to another server (a process of its own on the same database) while it lives.
  class Redirect {
   public:
    Redirect(Arena& arena, int port) : arena_(arena) { arena_.callPort_ = port; }
    ~Redirect() { arena_.callPort_ = 0; }
    Redirect(const Redirect&) = delete;
    Redirect& operator=(const Redirect&) = delete;

   private:
    Arena& arena_;
  };

  std::atomic<std::int64_t> now{1767000000};

 private:
  TempFolder folder_;
  std::unique_ptr<PostgresCluster> cluster_;
  std::string skip_;
  std::unique_ptr<arena::Storage> storage_;
  std::unique_ptr<arena::ArenaServer> server_;
  std::thread serving_;
  int port_ = 0;
  std::atomic<int> callPort_{0};
  std::atomic<bool> stop_{false};
  std::vector<std::thread> workers_;
};

}  // namespace arena_test
