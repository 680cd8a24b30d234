/*
 * Answers the game's requests from maps and vectors that the test can also read and change
 * directly. Start runs the HTTP server on a thread of its own; its handlers and the test's calls
 * share the records under one mutex. A client registers for a token, creates or joins a match,
 * submits once to it and reads the results, where a submission ranks after Verify. The records
 * belong to the object and not to the server, so they outlive a Stop and the next Start.
 */
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/local/MatchCode.h"

// A tournament server in the test's own process that speaks the game's HTTP/JSON contract, small
// enough to read at a glance: players, matches, submissions with their idempotency keys, results,
// statistics and progression, all in memory. It can be stopped and started again on the same
// port (the server down, then back), and told to hold its answer to a submission it has stored
// (an answer lost on the way).
class FakeArena {
 public:
  using Json = nlohmann::json;
  // Submissions are never removed, and their ids count from 1, so the one with id n stands at
  // index n - 1; Verify relies on this.
  struct Submission {
    std::int64_t id = 0;
    std::int64_t player = 0;
    std::string code;
    std::int64_t score = 0;
    std::string recording;
    // Chosen by the client; the same key from the same player means the same submission sent
    // again.
    std::string key;
    // Only "verified" gives a rank; "rejected" adds a reason to the results.
    std::string status = "pending";
    // Decides between equal scores: the earlier one ranks higher.
    std::int64_t at = 0;
  };

  FakeArena() { Start(); }
  // Also right after a Stop made by the test, which leaves nothing more to end. A thread still
  // joinable at its destruction would end the whole process.
  ~FakeArena() { Stop(); }

  // Stays the same over a restart, so a client keeps its address while the server is down.
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Not to be called while the server runs: assigning to a thread that is still joinable ends the
  // process. The routes are set before the listening begins, so no request finds them missing.
  void Start() {
    server_ = std::make_unique<httplib::Server>();
    // A connection kept open would hold up a stop for its keep-alive time.
    server_->set_keep_alive_max_count(1);
    Routes(*server_);
    // Port 0 means never bound: the system picks a free one, and later starts take that same one
    // again.
    if (port_ == 0)
      port_ = server_->bind_to_any_port("127.0.0.1");
    else
      server_->bind_to_port("127.0.0.1", port_);
    // listen_after_bind returns only when the server stops, hence the thread. The wait below
    // ensures that a Stop right after Start meets a running server.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The order matters: stop makes the listening call return, join waits for that, and only then
  // may the server the thread was using be destroyed.
  void Stop() {
    if (!server_)
      return;
    server_->stop();
    thread_.join();
    server_.reset();
  }

  // The answer to the next submission it stores comes this late: after the client gave up.
  std::atomic<int> holdNextAnswerMs{0};
  // Every submission is refused as too late.
  std::atomic<bool> closed{false};

  // The Idempotency-Key of every submission request, in the order they came.
  std::vector<std::string> KeysSeen() {
    // Noted before any check, so the keys of refused requests are here too, and an empty string
    // for a request without the header.
    std::lock_guard lock(mutex_);
    return keysSeen_;
  }
  std::vector<Submission> Stored() {
    std::lock_guard lock(mutex_);
    return submissions_;
  }
  // A submission of this player made another way (another machine, an outbox lost).
  void StoreFor(std::int64_t player, const std::string& code, std::int64_t score,
                const std::string& status) {
    // Neither the player nor the match is checked. The player's own submission to this match, sent
    // under another key, is then refused with 409, and on equal scores this one ranks first, since
    // its time is before those the route gives.
    std::lock_guard lock(mutex_);
    submissions_.push_back({static_cast<std::int64_t>(submissions_.size()) + 1, player, code, score,
                            "", "elsewhere", status, 1767000000});
  }
  // What a verification worker does: the submission ranks now.
  void Verify(std::int64_t id) {
    // An id that was never given makes at() throw instead of changing another submission.
    std::lock_guard lock(mutex_);
    submissions_.at(static_cast<std::size_t>(id - 1)).status = "verified";
  }
  // Its records started afresh: no token is known any more.
  void ForgetPlayers() {
    // Matches and submissions stay; in the results, the rows of forgotten players have an empty
    // name.
    std::lock_guard lock(mutex_);
    players_.clear();
  }
  // Another player with a score for the match, so a ranking has more than one row.
  std::int64_t Rival(const std::string& name) {
    // Makes only the player; its score is added with StoreFor, using the id returned here.
    std::lock_guard lock(mutex_);
    return NewPlayer(name);
  }
  std::int64_t PlayerOf(const std::string& token) {
    // 0 stands for an unknown token, as ids start at 1. The count comes first because operator[]
    // would add a player for the token.
    std::lock_guard lock(mutex_);
    return players_.count(token) ? players_[token].id : 0;
  }
  std::vector<std::string> Tokens() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> tokens;
    for (const auto& [token, player] : players_)
      tokens.push_back(token);
    return tokens;
  }

 private:
  // The progression is held by space, then by key, so the same key in two spaces has two values.
  struct Player {
    std::int64_t id = 0;
    std::string name;
    std::int64_t balance = 1000;
    std::map<std::string, std::map<std::string, std::string>> progression;
  };
  // A player must be in the joined set before a submission to the match is accepted.
  struct Match {
    platform::MatchTerms terms;
    std::string code;
    std::set<std::int64_t> joined;
  };

  // Every route answers through this, errors included, so a body is always JSON.
  static void Answer(httplib::Response& res, int status, const Json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
  }
  static void Error(httplib::Response& res, int status, const std::string& why) {
    Answer(res, status, {{"error", why}});
  }

  // The caller must hold the mutex, which cannot be locked twice by one thread. The token is the
  // id times 7919 as 64 hex digits padded with zeros: player 1 gets one ending in 1eef. The buffer
  // has one more place for the closing zero.
  std::int64_t NewPlayer(const std::string& name) {
    const std::int64_t id = static_cast<std::int64_t>(players_.size()) + 1;
    char token[65];
    std::snprintf(token, sizeof token, "%064llx", static_cast<unsigned long long>(id * 7919));
    players_[token] = {id, name, 1000, {}};
    return id;
  }
  // Finds the player by the token after the seven characters of "Bearer ". On null the 401 is
  // already written, so a route just returns. The pointer leads into players_ and holds only while
  // the caller keeps the mutex.
  Player* Caller(const httplib::Request& req, httplib::Response& res) {
    const std::string auth = req.get_header_value("Authorization");
    const auto found = auth.starts_with("Bearer ") ? players_.find(auth.substr(7)) : players_.end();
    if (found == players_.end()) {
      Error(res, 401, "unknown token");
      return nullptr;
    }
    return &found->second;
  }
  // The fee of 100 is the amount the create route takes from the balance; the two must change
  // together.
  Json MatchJson(const Match& m) const {
    const bool cash = m.terms.kind == platform::MatchKind::cash;
    return {{"code", m.code},
            {"seed", m.terms.seed},
            {"kind", cash ? "cash" : "practice"},
            {"length_s", m.terms.lengthSeconds},
            {"fee", cash ? 100 : 0},
            {"prize", cash ? 180 : 0},
            {"opens_at", 1767000000},
            {"closes_at", 1767003600}};
  }
  // The verified score is null, not 0, until the submission is verified, so a client can tell "not
  // yet" from a real zero.
  Json StateOf(const Submission& s) const {
    return {{"submission_id", s.id},
            {"status", s.status},
            {"score", s.score},
            {"verified_score", s.status == "verified" ? Json(s.score) : Json()},
            {"reason", ""}};
  }
  // Joining again changes nothing, as the set holds each player once. The match must be the one in
  // the map: a copy would lose the new player.
  Json Joined(Player& player, Match& match) {
    match.joined.insert(player.id);
    return {{"match", MatchJson(match)}, {"balance", player.balance}};
  }

  // Bodies are parsed without exceptions: text that is not JSON gives a value that is no object,
  // and so gets a 400. Requests may run on several threads at once, so each handler takes the
  // mutex before it touches the records.
  void Routes(httplib::Server& s) {
    s.Post("/v1/players", [this](const httplib::Request& req, httplib::Response& res) {
      const Json body = Json::parse(req.body, nullptr, false);
      if (!body.is_object() || !body.contains("name") || !body["name"].is_string())
        return Error(res, 400, "a name is wanted");
      std::lock_guard lock(mutex_);
      const std::int64_t id = NewPlayer(body["name"]);
      // NewPlayer returns only the id, while the map is keyed by token, so the token to answer
      // with is searched for.
      for (const auto& [token, player] : players_) {
        if (player.id == id)
          Answer(res, 201,
                 {{"player_id", id}, {"name", player.name}, {"balance", 1000}, {"token", token}});
      }
    });
    s.Get("/v1/me", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      if (Player* p = Caller(req, res))
        Answer(res, 200, {{"player_id", p->id}, {"name", p->name}, {"balance", p->balance}});
    });
    s.Put("/v1/me/name", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      Player* p = Caller(req, res);
      const Json body = Json::parse(req.body, nullptr, false);
      // Checked before the body, so an unknown token gets 401 even when the body is wrong too.
      if (p == nullptr)
        return;
      if (!body.is_object() || !body.contains("name") || !body["name"].is_string())
        return Error(res, 400, "a name is wanted");
      p->name = body["name"];
      Answer(res, 200, {{"player_id", p->id}, {"name", p->name}, {"balance", p->balance}});
    });
    s.Post("/v1/matches", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      Player* p = Caller(req, res);
      const Json body = Json::parse(req.body, nullptr, false);
      if (p == nullptr)
        return;
      if (!body.is_object() || !body.contains("length_s") || !body["length_s"].is_number_integer())
        return Error(res, 400, "a length is wanted");
      const bool cash = body.value("kind", "") == "cash";
      // The seed grows with the number of matches known: 4000 for the first, 4001 with one already
      // there.
      Match m{{static_cast<std::uint32_t>(4000 + matches_.size()), body["length_s"].get<int>(),
               cash ? platform::MatchKind::cash : platform::MatchKind::practice},
              "",
              {}};
      m.code = *platform::EncodeMatchCode(m.terms);
      // Taken before Joined reads the balance, so a first cash match answers 900.
      if (cash)
        p->balance -= 100;
      // The assignment yields the match in the map, so the creator is joined there and not in the
      // local copy.
      Answer(res, 201, Joined(*p, matches_[m.code] = m));
    });
    s.Post(R"(/v1/matches/([A-Z0-9-]+)/join)", [this](const httplib::Request& req,
                                                      httplib::Response& res) {
      std::lock_guard lock(mutex_);
      Player* p = Caller(req, res);
      if (p == nullptr)
        return;
      // The code carries the match's terms, so a match this server never created can be joined as
      // well.
      const platform::DecodedMatchCode decoded = platform::DecodeMatchCode(req.matches[1].str());
      if (!decoded.terms)
        return Error(res, 404, "no such match");
      // Encoded anew from the terms, so the map's key has one form whatever text was sent;
      // submissions and results look up the path's text as it stands and need this form.
      const std::string code = *platform::EncodeMatchCode(*decoded.terms);
      // try_emplace keeps a match already there, with the players who have joined it.
      Match& m = matches_.try_emplace(code, Match{*decoded.terms, code, {}}).first->second;
      Answer(res, 200, Joined(*p, m));
    });
    s.Post(R"(/v1/matches/([A-Z0-9-]+)/submissions)",
           [this](const httplib::Request& req, httplib::Response& res) {
             // A unique_lock, since it must be released before the held answer at the end.
             std::unique_lock lock(mutex_);
             const std::string key = req.get_header_value("Idempotency-Key");
             keysSeen_.push_back(key);
             Player* p = Caller(req, res);
             if (p == nullptr)
               return;
             const auto m = matches_.find(req.matches[1].str());
             if (m == matches_.end())
               return Error(res, 404, "no such match");
             if (!m->second.joined.count(p->id))
               return Error(res, 403, "you have not joined this match");
             // A repeat gets the stored submission's present state with 200 and adds nothing. It
             // comes before the checks for a closed match and for a second submission, so a client
             // whose answer was lost still learns that its score was taken.
             for (const Submission& s : submissions_) {
               if (s.key == key && s.player == p->id)
                 return Answer(res, 200, StateOf(s));
             }
             if (closed)
               return Error(res, 409, "the match is closed");
             // Reached only with a new key: one player has one submission for each match, whatever
             // its status.
             for (const Submission& s : submissions_) {
               if (s.code == m->first && s.player == p->id)
                 return Error(res, 409, "you have already submitted to this match");
             }
             const Json body = Json::parse(req.body, nullptr, false);
             if (key.size() < 8 || !body.is_object() || !body.contains("score") ||
                 !body["score"].is_number_integer() || !body.contains("recording") ||
                 !body["recording"].is_string())
               return Error(res, 400, "a key, a score and a recording are wanted");
             submissions_.push_back({static_cast<std::int64_t>(submissions_.size()) + 1, p->id,
                                     m->first, body["score"], body["recording"], key, "pending",
                                     1767000100 + static_cast<std::int64_t>(submissions_.size())});
             // Copied while locked: another request could add to the vector during the wait and
             // move its elements.
             const Json state = StateOf(submissions_.back());
             // Released so that the retry, and the test's own calls, get through while this answer
             // is held.
             lock.unlock();
             // The exchange takes the hold back to 0, so one answer is late and the next comes at
             // once. Refusals and repeats return earlier and leave it for the next stored
             // submission.
             if (const int hold = holdNextAnswerMs.exchange(0); hold > 0)
               std::this_thread::sleep_for(std::chrono::milliseconds(hold));
             Answer(res, 202, state);
           });
    // Needs no token: anyone with the code can read the results.
    s.Get(R"(/v1/matches/([A-Z0-9-]+)/results)", [this](const httplib::Request& req,
                                                        httplib::Response& res) {
      std::lock_guard lock(mutex_);
      const auto m = matches_.find(req.matches[1].str());
      if (m == matches_.end())
        return Error(res, 404, "no such match");
      std::vector<Submission> rows;
      for (const Submission& s : submissions_) {
        if (s.code == m->first)
          rows.push_back(s);
      }
      // Verified rows come first, by score and then by time. The others compare as equal, and the
      // stable sort leaves them in the order they came.
      std::stable_sort(rows.begin(), rows.end(), [](const Submission& a, const Submission& b) {
        const bool av = a.status == "verified", bv = b.status == "verified";
        if (av != bv)
          return av;
        return av && (a.score != b.score ? a.score > b.score : a.at < b.at);
      });
      Json list = Json::array();
      int rank = 0;
      for (const Submission& s : rows) {
        std::string name;
        for (const auto& [token, player] : players_) {
          if (player.id == s.player)
            name = player.name;
        }
        // Only verified rows advance the rank: with 700 and 500 verified and 900 pending, the rows
        // are 700 with rank 1, 500 with rank 2 and 900 with rank 0.
        list.push_back({{"rank", s.status == "verified" ? ++rank : 0},
                        {"player_id", s.player},
                        {"name", name},
                        {"score", s.score},
                        {"submitted_at", s.at},
                        {"status", s.status},
                        {"reason", s.status == "rejected" ? "a bad replay" : ""}});
      }
      Answer(res, 200, {{"match", MatchJson(m->second)}, {"rows", list}});
    });
    // The same zeros for every known player, whatever was submitted.
    s.Get("/v1/me/stats", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      if (Caller(req, res) != nullptr)
        Answer(res, 200,
               {{"matches_played", 0}, {"matches_won", 0}, {"best_score", 0}, {"total_prizes", 0}});
    });
    s.Get(R"(/v1/me/progression/([A-Za-z0-9_.-]+))",
          [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            Player* p = Caller(req, res);
            if (p == nullptr)
              return;
            Json values = Json::object();
            std::stringstream keys(req.get_param_value("keys"));
            // The keys come as one list parted by commas; a key never stored is left out of the
            // answer rather than given empty.
            for (std::string key; std::getline(keys, key, ',');) {
              auto& held = p->progression[req.matches[1].str()];
              if (held.count(key))
                values[key] = held[key];
            }
            Answer(res, 200, {{"values", values}});
          });
    s.Put(R"(/v1/me/progression/([A-Za-z0-9_.-]+))",
          [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            Player* p = Caller(req, res);
            const Json body = Json::parse(req.body, nullptr, false);
            if (p == nullptr)
              return;
            if (!body.is_object() || !body.contains("values") || !body["values"].is_object())
              return Error(res, 400, "values are wanted");
            auto& held = p->progression[req.matches[1].str()];
            // Merged into what is held: keys not sent keep their values, and values that are not
            // strings are passed over. The answer gives the whole space, not just the keys sent.
            for (const auto& [key, value] : body["values"].items()) {
              if (value.is_string())
                held[key] = value.get<std::string>();
            }
            Answer(res, 200, {{"values", held}});
          });
  }

  int port_ = 0;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  // Guards the two maps and the two vectors below. The port, the server and the thread are outside
  // it, so Start and Stop belong to the test's thread alone.
  std::mutex mutex_;
  std::map<std::string, Player> players_;  // by token
  std::map<std::string, Match> matches_;   // by code
  std::vector<Submission> submissions_;
  std::vector<std::string> keysSeen_;
};
