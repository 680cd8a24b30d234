// The API over loopback on each database: the main paths, the rules of submitting, and input
// meant to break it.
#include <gtest/gtest.h>

#include "tests/arena/ArenaHarness.h"

namespace arena_test {
namespace {

// The parameter names the database, so each test below runs once for every one in the list at the
// end.
class ApiTest : public ::testing::TestWithParam<std::string> {};

// Declares the arena as a local of the test and skips the test when its database cannot be
// reached. It is a macro because GTEST_SKIP returns only from the function it stands in, so it
// belongs directly in a test body. The ## drops the comma when no further arguments are given, and
// the last line lacks its semicolon because the caller writes it.
#define ARENA_OR_SKIP(name, ...)         \
  Arena name(GetParam(), ##__VA_ARGS__); \
  if (!name.Skip().empty())              \
  GTEST_SKIP() << "PostgreSQL is not available: " << name.Skip()

// An answer other than 200 counts as not decided yet, so a caller that polls goes on waiting
// instead of reading a status that is not there. Verified and rejected both count as decided.
bool Decided(Arena& arena, const std::string& token, std::int64_t id) {
  const Answer state = arena.Call("GET", "/v1/submissions/" + std::to_string(id), token);
  return state.status == 200 && state.body["status"] != "pending";
}

TEST_P(ApiTest, OnlyVerifiedScoresRankBestFirst) {
  ARENA_OR_SKIP(arena, 2);
  const auto host = arena.Register("Host");
  const arena::Match match = arena.SeededMatch(host.id, "practice");
  struct Play {
    const char* name;
    const char* recording;
    std::int64_t claim;
    // Replaces the header of the recording; when empty, the recording is sent as it is stored.
    std::string header;
  };
  // The order matters: submitted follows it, so index 1 is Bea further down, and Ada has to come
  // before Fay for the tie between them to be settled by time.
  const Play plays[] = {
      {"Ada", "ended", 356, ""},
      {"Bea", "won", 4315, ""},
      {"Cy", "timeup", 390, ""},
      {"Dee", "won", 5000, ""},                 // claims more than it earned
      {"Eve", "won", 4315, "match 85UB-MXJG"},  // the same deal, but a 60 s match
      {"Fay", "ended", 356, ""},                // Ada's score, submitted after hers
  };
  // The token is kept with the id because a submission can be read only with the token of the
  // player who made it.
  std::vector<std::pair<std::string, std::int64_t>> submitted;
  for (const Play& play : plays) {
    const auto player = arena.Register(play.name);
    const Answer joined = arena.Call("POST", "/v1/matches/" + match.code + "/join", player.token);
    ASSERT_EQ(joined.status, 200) << joined.body;
    std::string recording = Golden(play.recording);
    if (!play.header.empty())
      recording = WithHeader(recording, play.header);
    const Answer made = arena.Submit(match.code, player.token,
                                     "submission-" + std::string(play.name), play.claim, recording);
    // Submitting only queues the recording: the answer is 202 with a pending status and no
    // verified score, and the verdict has to be polled for.
    ASSERT_EQ(made.status, 202) << made.body;
    EXPECT_EQ(made.body["status"], "pending");
    EXPECT_TRUE(made.body["verified_score"].is_null());
    submitted.emplace_back(player.token, made.body["submission_id"].get<std::int64_t>());
  }
  // The results are read only once every submission has its verdict, or the ranks could still
  // move.
  for (const auto& [token, id] : submitted)
    ASSERT_TRUE(Arena::WaitFor([&] { return Decided(arena, token, id); }));

  const Answer results = arena.Call("GET", "/v1/matches/" + match.code + "/results");
  ASSERT_EQ(results.status, 200);
  EXPECT_EQ(results.body["match"]["code"], "P4RX-96C3");
  std::vector<std::tuple<int, std::string, std::int64_t, std::string>> rows;
  for (const Json& row : results.body["rows"])
    rows.emplace_back(row["rank"], row["name"], row["score"], row["status"]);
  // Verified scores come first, highest on top. Ada and Fay both have 356 and do not share a rank:
  // the earlier submission is 3, the later 4. Rejected rows follow with rank 0 and show the
  // claimed score, so Dee has 5000 although the recording earned 4315.
  const std::vector<std::tuple<int, std::string, std::int64_t, std::string>> expected = {
      {1, "Bea", 4315, "verified"}, {2, "Cy", 390, "verified"},   {3, "Ada", 356, "verified"},
      {4, "Fay", 356, "verified"},  {0, "Dee", 5000, "rejected"}, {0, "Eve", 4315, "rejected"}};
  EXPECT_EQ(rows, expected);
  EXPECT_NE(results.body["rows"][4]["reason"].get<std::string>().find("earns 4315"),
            std::string::npos);
  EXPECT_NE(results.body["rows"][5]["reason"].get<std::string>().find("another match"),
            std::string::npos);

  const auto& [beaToken, beaId] = submitted[1];
  const Answer state = arena.Call("GET", "/v1/submissions/" + std::to_string(beaId), beaToken);
  EXPECT_EQ(state.body["verified_score"], 4315);
  // Ada's token gets a 404 for Bea's submission, not a 403, as if there were no such id.
  EXPECT_EQ(
      arena.Call("GET", "/v1/submissions/" + std::to_string(beaId), submitted[0].first).status,
      404);
  const Answer stats = arena.Call("GET", "/v1/me/stats", beaToken);
  EXPECT_EQ(stats.body["best_score"], 4315);
  EXPECT_EQ(stats.body["matches_played"], 1);
}

TEST_P(ApiTest, CashMatchTakesTheFeeOnceAndPaysTheBestVerifiedScore) {
  ARENA_OR_SKIP(arena, 1);
  const auto ada = arena.Register("Ada");
  const auto bea = arena.Register("Bea");
  // Making a cash match costs its maker the fee at once: 1000 at registration less 100 leaves 900.
  const arena::Match match = arena.SeededMatch(ada.id, "cash");
  EXPECT_EQ(arena.Call("GET", "/v1/me", ada.token).body["balance"], 900);
  // The second join is answered like the first and takes nothing more, so the balance is 900 both
  // times. The prize is 180 of the 200 the two players paid.
  for (int twice = 0; twice < 2; ++twice) {
    const Answer joined = arena.Call("POST", "/v1/matches/" + match.code + "/join", bea.token);
    ASSERT_EQ(joined.status, 200) << joined.body;
    EXPECT_EQ(joined.body["balance"], 900);
    EXPECT_EQ(joined.body["match"]["fee"], 100);
    EXPECT_EQ(joined.body["match"]["prize"], 180);
  }
  // A recording has to name the match it is submitted to, or it is rejected as being from another
  // match, so both get the header of this one.
  const std::string header = "match " + match.code;
  ASSERT_EQ(
      arena.Submit(match.code, bea.token, "bea-key-1", 4315, WithHeader(Golden("won"), header))
          .status,
      202);
  ASSERT_EQ(
      arena.Submit(match.code, ada.token, "ada-key-1", 356, WithHeader(Golden("ended"), header))
          .status,
      202);
  // A rank of 2 in the second row means both scores are verified. The size is tested first because
  // the second row may not exist yet.
  ASSERT_TRUE(Arena::WaitFor([&] {
    const Answer results = arena.Call("GET", "/v1/matches/" + match.code + "/results");
    return results.body["rows"].size() == 2 && results.body["rows"][1]["rank"] == 2;
  }));
  // Nothing is paid while submissions may still arrive.
  EXPECT_EQ(arena.Call("GET", "/v1/me", bea.token).body["balance"], 900);
  // Moves the arena's clock past the close and the grace period, with two minutes to spare. The
  // payment follows on its own some time later, hence the wait: 900 and the prize of 180 make
  // 1080.
  arena.now += arena::kMatchOpenSeconds + arena::kSubmissionGraceSeconds + 120;
  ASSERT_TRUE(Arena::WaitFor(
      [&] { return arena.Call("GET", "/v1/me", bea.token).body["balance"] == 1080; }));
  const Answer stats = arena.Call("GET", "/v1/me/stats", bea.token);
  EXPECT_EQ(
      stats.body,
      (Json{
          {"matches_played", 1}, {"matches_won", 1}, {"best_score", 4315}, {"total_prizes", 180}}));
  // The loser gets nothing back.
  EXPECT_EQ(arena.Call("GET", "/v1/me", ada.token).body["balance"], 900);

  // A balance short of the fee: 9 more cash matches leave 0, the next is refused.
  for (int i = 0; i < 9; ++i) {
    ASSERT_EQ(arena.Call("POST", "/v1/matches", ada.token, Json{{"kind", "cash"}, {"length_s", 60}})
                  .status,
              201);
  }
  const Answer refused =
      arena.Call("POST", "/v1/matches", ada.token, Json{{"kind", "cash"}, {"length_s", 60}});
  // The refusal takes nothing: the nine matches used up 9 x 100 of the 900, and the balance stays
  // at 0 instead of going below it.
  EXPECT_EQ(refused.status, 409);
  EXPECT_EQ(arena.Call("GET", "/v1/me", ada.token).body["balance"], 0);
  const Answer practice =
      arena.Call("POST", "/v1/matches", ada.token, Json{{"kind", "practice"}, {"length_s", 300}});
  // A practice match has no fee, so an empty balance does not stop it. It stays open for an hour
  // although a game in it lasts 300 s.
  ASSERT_EQ(practice.status, 201);
  EXPECT_EQ(practice.body["match"]["fee"], 0);
  EXPECT_EQ(practice.body["match"]["closes_at"].get<std::int64_t>() -
                practice.body["match"]["opens_at"].get<std::int64_t>(),
            3600);
}

TEST_P(ApiTest, ASubmissionNeedsTheMatchJoinedOpenAndOnce) {
  ARENA_OR_SKIP(arena);
  const auto ada = arena.Register("Ada");
  const auto bea = arena.Register("Bea");
  const Answer made =
      arena.Call("POST", "/v1/matches", ada.token, Json{{"kind", "practice"}, {"length_s", 120}});
  ASSERT_EQ(made.status, 201);
  const std::string code = made.body["match"]["code"];
  const std::string recording = Golden("ended");

  // Bea has not joined yet. The refused attempt does not use up its key: the same key is accepted
  // as new after the join.
  EXPECT_EQ(arena.Submit(code, bea.token, "bea-key-1", 356, recording).status, 403);
  // Any case, with or without the dash: the same match, answered in the canonical form.
  std::string loose = code;
  // Index 4 is the dash between the two groups of four, so a code like P4RX-96C3 becomes p4rx96c3.
  loose.erase(4, 1);
  for (char& c : loose)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const Answer info = arena.Call("GET", "/v1/matches/" + loose, bea.token);
  ASSERT_EQ(info.status, 200);
  EXPECT_EQ(info.body["code"], code);
  ASSERT_EQ(arena.Call("POST", "/v1/matches/" + loose + "/join", bea.token).status, 200);

  const Answer first = arena.Submit(code, bea.token, "bea-key-1", 356, recording);
  ASSERT_EQ(first.status, 202);
  // The same key again is a repeat, not a second submission: it answers 200 in place of 202, with
  // the id of the first, so a client that lost the answer can simply send it again.
  const Answer retry = arena.Submit(code, bea.token, "bea-key-1", 356, recording);
  EXPECT_EQ(retry.status, 200);
  EXPECT_EQ(retry.body["submission_id"], first.body["submission_id"]);
  // A new key does not give a second try: one player has one submission in a match, and the row
  // count stays at 1.
  EXPECT_EQ(arena.Submit(code, bea.token, "bea-key-2", 400, recording).status, 409);
  EXPECT_EQ(arena.Rows("submissions"), 1);

  // Within the close and its grace, then no more; joining ends at the close itself.
  arena.now += arena::kMatchOpenSeconds + arena::kSubmissionGraceSeconds;
  // The clock stands on the last second of the grace period, which still counts. Ada never called
  // join: making the match made her a player in it.
  EXPECT_EQ(arena.Submit(code, ada.token, "ada-key-1", 356, recording).status, 202);
  const auto cy = arena.Register("Cy");
  // Joining is already over by now, as the grace period is only for handing in scores.
  EXPECT_EQ(arena.Call("POST", "/v1/matches/" + code + "/join", cy.token).status, 409);
  arena.now += 1;
  const Answer late = arena.Submit(code, ada.token, "ada-key-2", 356, recording);
  EXPECT_EQ(late.status, 409);
  EXPECT_EQ(arena.Rows("submissions"), 2);
}

TEST_P(ApiTest, HostileRequestsGetAClearRefusalAndStoreNothing) {
  ARENA_OR_SKIP(arena);
  const auto ada = arena.Register("Ada");
  const arena::Match match = arena.SeededMatch(ada.id, "practice");
  const std::string submissions = "/v1/matches/" + match.code + "/submissions";
  const std::string sql = "'); DROP TABLE players; --";
  const std::string wrongToken(64, 'a');
  // A well-formed key for the rows whose fault lies in the body. They can share it because none of
  // them gets stored.
  const httplib::Headers key = {{"Idempotency-Key", "hostile-key-1"}};
  // A body with nothing wrong in it, so that the rows about the key can fail only because of the
  // key.
  const Json good = {{"score", 356}, {"recording", Golden("ended")}};
  struct Case {
    const char* what;
    std::string method, path, token, body;
    httplib::Headers headers;
    int status;
  };
  // Each row gets one thing wrong and the rest right, so the status points at that one rule. Two
  // codes show the difference: P4RX-96C4 is one character off a real code and fails its check with
  // 400, while 85UB-MXJG is well formed but belongs to no match here and gets 404. Ada made the
  // match, so her submissions are not refused for lack of joining. The oversized recording is 5
  // MiB and gets 413.
  const std::vector<Case> cases = {
      {"malformed JSON", "POST", "/v1/players", "", "{\"name\": \"Ada\"", {}, 400},
      {"not an object", "POST", "/v1/players", "", "[\"Ada\"]", {}, 400},
      {"name a number", "POST", "/v1/players", "", R"({"name": 7})", {}, 400},
      {"name missing", "POST", "/v1/players", "", "{}", {}, 400},
      {"name empty after trimming", "POST", "/v1/players", "", R"({"name": "   "})", {}, 400},
      {"name too long, SQL", "POST", "/v1/players", "", Json{{"name", sql}}.dump(), {}, 400},
      {"name with a control", "POST", "/v1/players", "", R"({"name": "A\u0007b"})", {}, 400},
      {"name not UTF-8", "POST", "/v1/players", "", "{\"name\": \"\xff\xfe\"}", {}, 400},
      {"no token", "GET", "/v1/me", "", "", {}, 401},
      {"unknown token", "GET", "/v1/me", wrongToken, "", {}, 401},
      {"token with SQL", "GET", "/v1/me", sql, "", {}, 401},
      {"kind with SQL",
       "POST",
       "/v1/matches",
       ada.token,
       Json{{"kind", sql}, {"length_s", 60}}.dump(),
       {},
       400},
      {"length a string",
       "POST",
       "/v1/matches",
       ada.token,
       R"({"kind": "cash", "length_s": "60"})",
       {},
       400},
      {"length not offered",
       "POST",
       "/v1/matches",
       ada.token,
       R"({"kind": "cash", "length_s": 61})",
       {},
       400},
      {"code with SQL",
       "POST",
       "/v1/matches/%27%3B%20DROP%20TABLE%20matches%3B--/join",
       ada.token,
       "",
       {},
       400},
      {"code that checks out wrong", "GET", "/v1/matches/P4RX-96C4", ada.token, "", {}, 400},
      {"no such match", "GET", "/v1/matches/85UB-MXJG", ada.token, "", {}, 404},
      {"no key", "POST", submissions, ada.token, good.dump(), {}, 400},
      {"key with SQL",
       "POST",
       submissions,
       ada.token,
       good.dump(),
       {{"Idempotency-Key", sql}},
       400},
      {"key too short",
       "POST",
       submissions,
       ada.token,
       good.dump(),
       {{"Idempotency-Key", "abc"}},
       400},
      {"score a float", "POST", submissions, ada.token, R"({"score": 3.5, "recording": "seed 14"})",
       key, 400},
      {"score a string", "POST", submissions, ada.token,
       R"({"score": "356", "recording": "seed 14"})", key, 400},
      {"score huge", "POST", submissions, ada.token,
       R"({"score": 99999999999999999999, "recording": "x"})", key, 400},
      {"recording a number", "POST", submissions, ada.token, R"({"score": 356, "recording": 1})",
       key, 400},
      {"recording with NUL", "POST", submissions, ada.token,
       R"({"score": 356, "recording": "seed 14\u0000"})", key, 400},
      {"body over 4 MiB", "POST", submissions, ada.token,
       Json{{"score", 356}, {"recording", std::string(5 << 20, 'x')}}.dump(), key, 413},
      {"submission id with SQL", "GET", "/v1/submissions/1%20OR%201=1", ada.token, "", {}, 404},
      {"namespace with SQL", "GET", "/v1/me/progression/a';--?keys=a", ada.token, "", {}, 400},
      {"values not strings",
       "PUT",
       "/v1/me/progression/brindle",
       ada.token,
       R"({"values": {"a": 1}})",
       {},
       400},
      {"values not an object",
       "PUT",
       "/v1/me/progression/brindle",
       ada.token,
       R"({"values": "a"})",
       {},
       400},
      {"results of no code", "GET", "/v1/matches/" + sql + "/results", "", "", {}, 400},
  };
  for (const Case& c : cases) {
    const Answer answer = arena.Call(c.method, c.path, c.token, c.body, c.headers);
    EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body;
    // Every refusal, whatever its status, is a JSON object with a non-empty error text that a
    // client can show.
    EXPECT_TRUE(answer.body.is_object() && answer.body["error"].is_string() &&
                !answer.body["error"].get<std::string>().empty())
        << c.what << ": " << answer.body;
  }
  // Ada is the one player, registered before the table ran. The last call shows that the server
  // still answers and that her account is intact.
  EXPECT_EQ(arena.Rows("players"), 1);
  EXPECT_EQ(arena.Rows("submissions"), 0);
  EXPECT_EQ(arena.Rows("progression"), 0);
  EXPECT_EQ(arena.Call("GET", "/v1/me", ada.token).status, 200);
}

TEST_P(ApiTest, TextThatLooksLikeSqlIsKeptAsText) {
  ARENA_OR_SKIP(arena);
  // At 19 characters this fits the length limit for names, so it is stored; the 26 characters of
  // the text in the test above do not.
  const std::string name = "x');DROP TABLE s;--";
  const auto player = arena.Register(name);
  EXPECT_EQ(arena.Call("GET", "/v1/me", player.token).body["name"], name);
  const Json values = {{"'; DELETE FROM players; --", "1' OR '1'='1"}, {"level", "3"}};
  const Answer put = arena.Call("PUT", "/v1/me/progression/brindle.progress", player.token,
                                Json{{"values", values}});
  ASSERT_EQ(put.status, 200) << put.body;
  EXPECT_EQ(put.body["values"], values);
  // The query asks for three keys, the last one percent-encoded. The one called missing was never
  // stored and is left out of the answer, which therefore equals the values put in.
  const Answer got =
      arena.Call("GET",
                 "/v1/me/progression/brindle.progress?keys=level,missing,%27%3B%20DELETE"
                 "%20FROM%20players%3B%20--",
                 player.token);
  EXPECT_EQ(got.body["values"], values);
  const Answer renamed = arena.Call("PUT", "/v1/me/name", player.token, Json{{"name", " Ada "}});
  // The spaces around the new name are trimmed before it is stored, and the balance is still the
  // 1000 a new player starts with.
  EXPECT_EQ(renamed.body, (Json{{"player_id", player.id}, {"name", "Ada"}, {"balance", 1000}}));
  EXPECT_EQ(arena.Rows("players"), 1);
}

TEST_P(ApiTest, EachTokenAndEachCallerHasItsOwnRequestBudget) {
  ARENA_OR_SKIP(arena, 0, 5.0);
  const auto ada = arena.Register("Ada");
  const auto bea = arena.Register("Bea");
  int limited = 0;
  std::string retryAfter;
  for (int i = 0; i < 20; ++i) {
    // The calls follow each other without a pause, to outrun the budget. The exact number refused
    // depends on timing, so the test asks only for at least 5 of the 20.
    const Answer answer = arena.Call("GET", "/v1/me", ada.token);
    if (answer.status == 429) {
      ++limited;
      retryAfter = answer.retryAfter;
    }
  }
  EXPECT_GE(limited, 5);
  EXPECT_GE(std::stoi(retryAfter), 1);
  // Bea's call goes through right after Ada's were refused, so the budget belongs to the token and
  // not to the address both share.
  EXPECT_EQ(arena.Call("GET", "/v1/me", bea.token).status, 200);

  // Calls without a token, through the proxy on this host: a budget for each caller it names.
  const auto results = [&](const char* caller) {
    // The last address in the header is the one that counts as the caller. The first is the same
    // for every call here, so a budget tied to it would refuse the second caller too.
    return arena.Call("GET", "/v1/matches/P4RX-96C3/results", "", std::string(),
                      {{"X-Forwarded-For", std::string("198.51.100.9, ") + caller}});
  };
  limited = 0;
  for (int i = 0; i < 20; ++i)
    limited += results("203.0.113.1").status == 429;
  EXPECT_GE(limited, 5);
  // The match was never made in this arena, so 404 is the normal answer and shows that the call
  // got past the limiter, where 429 would mean a shared budget.
  EXPECT_EQ(results("203.0.113.2").status, 404);
}

// The database name becomes the end of each test's name, so it may hold only letters, digits and
// underscores. Without a PostgreSQL to reach, that half is skipped and the sqlite half still runs.
INSTANTIATE_TEST_SUITE_P(Databases, ApiTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace arena_test
