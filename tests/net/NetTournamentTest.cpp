/*
 * Runs the networked tournament platform against a fake arena server and checks what both sides
 * hold afterwards. Some tests play the game headless through scripts, from the lobby to the
 * results. The others drive a bare platform, where answers arrive only while Pump calls
 * DeliverAnswers. Both kinds keep the token and the outbox in a temporary folder, so building a
 * second platform on the same folder stands for starting the game again. The tests steer the arena
 * between steps by stopping it, holding an answer, closing a match or forgetting players, and the
 * place of these calls relative to entering and submitting matters.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "app/ScenarioRunner.h"
#include "app/ScriptControls.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/net/NetTournament.h"
#include "tests/net/FakeArena.h"

namespace fs = std::filesystem;
using platform::NetTournament;
using Json = nlohmann::json;

namespace {

// Returned for whichever match is played, so a test can compare the stored recording with it
// exactly.
constexpr const char* kRecording = "match ABCD-EFGH\nsize 540x960\nframes 1\n";

// A data folder of its own for each test.
class NetTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X in place, so it needs a writable string rather than the path
    // itself.
    std::string dir = (fs::temp_directory_path() / "brindle-net-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    dir_ = dir;
  }
  void TearDown() override {
    std::error_code error;
    // The overload with an error code keeps a failed removal from throwing out of the teardown.
    fs::remove_all(dir_, error);
  }

  // Short waits, so a test of the backoff takes a moment, not a minute.
  std::unique_ptr<NetTournament> Platform(double timeout = 2) {
    auto platform = std::make_unique<NetTournament>(
        NetTournament::Settings{arena.Url(), dir_.string(), timeout, platform::Backoff{0.05, 0.2}});
    platform->RecordMatchesWith([] { return std::string(kRecording); });
    return platform;
  }
  // Answers as frames would deliver them, until `done` or a few seconds have passed.
  static bool Pump(NetTournament& platform, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
      platform.DeliverAnswers();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  // A practice match of the server's, entered.
  static void Enter(NetTournament& platform) {
    // Stays empty until the platform answers. An answer with an empty string means the match has
    // started, so the wait and the outcome are checked separately.
    std::optional<std::string> error;
    platform.StartMatch(false, 120, [&](std::string e) { error = std::move(e); });
    ASSERT_TRUE(Pump(platform, [&] { return error.has_value(); }));
    ASSERT_EQ(*error, "");
  }
  // "success" or "failure: why", once the platform answers.
  static std::string Submit(NetTournament& platform, const std::string& score) {
    // Exactly one of the two callbacks is expected to fill this. The prefix lets a test compare
    // the outcome and its reason as one string.
    std::optional<std::string> said;
    platform.SubmitScore(
        score, [&] { said = "success"; }, [&](std::string why) { said = "failure: " + why; });
    return Pump(platform, [&] { return said.has_value(); }) ? *said : "no answer";
  }

  // gtest builds a new fixture for each test, so players, scores and keys seen never carry over
  // from one test to the next.
  FakeArena arena;
  fs::path dir_;
};

// The whole game headless on the server: boot, the lobby, a match, its submission, the results.
class ServerGame {
 public:
  ServerGame(const std::string& server, const fs::path& dir)
      : runner_(Options(server, dir), out_) {}

  // May be called repeatedly: the runner keeps its state, so each script goes on from where the
  // last one stopped. A result other than 0 fails the test with the runner's error.
  void Play(const std::string& script) {
    std::istringstream in(script);
    ASSERT_EQ(runner_.RunScript(in), 0) << runner_.Error();
  }
  std::string Scene() { return Json::parse(runner_.Dump())["scene"].get<std::string>(); }
  // A node that is found must have a Text component. A missing one yields its name in brackets, so
  // a failed comparison shows which node was absent.
  std::string TextOf(const char* node) {
    const platform::Node* found = FindNode(runner_.GetEngine(), node);
    return found != nullptr ? found->GetComponent<platform::Text>()->text
                            : "(no " + std::string(node) + ")";
  }
  // A missing node counts as inactive, the same as a hidden one.
  bool Active(const char* node) {
    const platform::Node* found = FindNode(runner_.GetEngine(), node);
    return found != nullptr && found->ActiveInHierarchy();
  }
  NetTournament& Platform() {
    // The cast to a reference throws if the engine runs on another platform, rather than giving
    // null.
    return dynamic_cast<NetTournament&>(runner_.GetEngine().TournamentPlatform());
  }

 private:
  // Static, because it runs in the constructor's initializer list before the runner exists.
  static ScenarioOptions Options(const std::string& server, const fs::path& dir) {
    ScenarioOptions options;
    options.boot = true;
    options.width = 540;
    options.height = 960;
    options.launches = 2;
    options.dataDir = dir.string();
    // The address and folder are captured by copy, since the references passed to the constructor
    // may be gone when the engine asks for its platform.
    options.platform = [server, dir](platform::Engine& engine) {
      auto platform = std::make_unique<NetTournament>(
          NetTournament::Settings{server, dir.string(), 2, platform::Backoff{0.05, 0.2}});
      platform->ShowScreensIn(engine.scenes);
      platform->WaitForAnswers(true);
      platform->RecordMatchesWith([] { return std::string(kRecording); });
      return std::unique_ptr<platform::Tournament>(std::move(platform));
    };
    return options;
  }

  // Declared before the runner, which is given this stream, so it is built first and destroyed
  // last.
  std::ostringstream out_;
  ScenarioRunner runner_;
};

constexpr const char* kToLobby = "frames 1\nwait 3\nbutton play\nwait 0.5\n";
// Ending a match takes two buttons, the second confirming the first. The long wait lets the game
// reach the screen with the submit button.
constexpr const char* kEndAndSubmit =
    "button endgame\nwait 1\nbutton endgame-confirm\nwait 10\nbutton submit\nwait 0.5\n";

TEST_F(NetTest, APracticeMatchFromTheLobbyIsDealtByTheServerAndRankedThere) {
  // Capturing starts before the game is built, so lines logged while it boots and signs up are
  // searched for tokens too.
  platform::LogCapture log(false);
  ServerGame game(arena.Url(), dir_);
  game.Play(kToLobby);
  ASSERT_EQ(game.Scene(), "Lobby");
  EXPECT_EQ(game.TextOf("Balance"), "1000 coins");
  EXPECT_EQ(game.TextOf("Message"), "");

  game.Play("button practice\nsettle\n");
  ASSERT_EQ(game.Scene(), "Board");
  const std::string code = game.Platform().Code();
  // The code itself carries the terms of the match. Decoding it gives a seed to hold against the
  // one the platform deals from.
  const auto terms = platform::DecodeMatchCode(code).terms;
  ASSERT_TRUE(terms);
  EXPECT_EQ(game.Platform().Seed(), terms->seed) << "the deal is the server's";
  // A rival's verified score ranks above a score still being verified.
  const std::int64_t rival = arena.Rival("Grace");
  // Stored before the player submits, so the rival is stored[0] and the player's own score is
  // stored[1] below.
  arena.StoreFor(rival, code, 50, "verified");

  game.Play(kEndAndSubmit);
  ASSERT_EQ(game.Scene(), "Results");
  const auto stored = arena.Stored();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[1].recording, kRecording);
  EXPECT_EQ(stored[1].code, code);
  EXPECT_EQ(game.TextOf("Row0/Player"), "Grace");
  EXPECT_EQ(game.TextOf("Row0/Rank"), "1");
  EXPECT_EQ(game.TextOf("Row0/Check"), "verified");
  EXPECT_FALSE(game.Active("Row0/Own"));
  EXPECT_EQ(game.TextOf("Row1/Player"), "Player");
  EXPECT_EQ(game.TextOf("Row1/Check"), "verifying");
  EXPECT_EQ(game.TextOf("Row1/Score"), std::to_string(stored[1].score));
  EXPECT_TRUE(game.Active("Row1/Own"));
  EXPECT_EQ(game.TextOf("Match"), "Practice match · 2 min · " + code);
  // The verdict comes while the player looks at the results.
  arena.Verify(stored[1].id);
  // No button is pressed here: the results have to pick up the verdict by themselves within the
  // wait.
  game.Play("wait 2.5\n");
  // With both scores verified, points decide. An own score of 51 moves to Row0, while 50 or less
  // leaves Grace's 50 on top, a tie included.
  const std::string own = stored[1].score > 50 ? "Row0" : "Row1";
  EXPECT_EQ(game.TextOf((own + "/Check").c_str()), "verified");
  EXPECT_TRUE(game.Active((own + "/Own").c_str()));

  // The token is kept for the user alone, and no log line gives it away.
  const fs::path tokens = dir_ / "arena-token";
  struct stat info {};
  ASSERT_EQ(stat(tokens.c_str(), &info), 0);
  // The mask drops the file type bits. 0600 is read and write for the owner and nothing for group
  // or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  for (const std::string& token : arena.Tokens()) {
    for (const auto& line : log.Lines())
      EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
  }
}

TEST_F(NetTest, TwoPlayersOnTwoDataFoldersPlayOneMatchByItsCodeAndSeeOneRanking) {
  std::string code;
  {
    // The scope closes the first game before the second starts, and only the match code outlives
    // it. Separate folders mean separate tokens, hence two players.
    ServerGame ada(arena.Url(), dir_ / "ada");
    ada.Play(kToLobby);
    ada.Play("button practice\nsettle\n");
    code = ada.Platform().Code();
    ada.Play(kEndAndSubmit);
  }
  ServerGame bea(arena.Url(), dir_ / "bea");
  bea.Play(kToLobby);
  // Renamed in the lobby, with the field emptied as a person would.
  bea.Play("button name\n");
  // The default name, Player, has six letters, so eight presses empty the field with two to spare.
  // Each press gets a frame of its own.
  for (int i = 0; i < 8; ++i)
    bea.Play("key backspace\nframes 1\n");
  bea.Play("type Bea\nframes 1\nbutton save-name\nwait 0.5\n");
  EXPECT_EQ(bea.TextOf("Message"), "Name saved.");
  bea.Play("button code\ntype " + code + "\nframes 1\nbutton join\nsettle\n");
  ASSERT_EQ(bea.Scene(), "Board");
  EXPECT_EQ(bea.Platform().Code(), code);
  bea.Play(kEndAndSubmit);
  ASSERT_EQ(arena.Stored().size(), 2u);
  EXPECT_NE(arena.Stored()[0].player, arena.Stored()[1].player);
  for (const auto& submission : arena.Stored())
    arena.Verify(submission.id);
  bea.Play("wait 2.5\n");
  ASSERT_EQ(bea.Scene(), "Results");
  EXPECT_EQ(bea.TextOf("Row0/Rank"), "1");
  EXPECT_EQ(bea.TextOf("Row1/Rank"), "2");
  // Which of the two ranks first is left open. The test finds Bea's row, then expects the default
  // name in the other and the own mark on hers alone.
  const bool beaFirst = bea.TextOf("Row0/Player") == "Bea";
  EXPECT_EQ(bea.TextOf(beaFirst ? "Row1/Player" : "Row0/Player"), "Player");
  EXPECT_TRUE(bea.Active(beaFirst ? "Row0/Own" : "Row1/Own"));
  EXPECT_FALSE(bea.Active(beaFirst ? "Row1/Own" : "Row0/Own"));
}

TEST_F(NetTest, AServerThatCannotBeReachedIsSaidInTheLobbyAndNothingStarts) {
  // Stopped before the game boots, so even signing up fails and no token file can appear.
  arena.Stop();
  ServerGame game(arena.Url(), dir_);
  game.Play(kToLobby);
  ASSERT_EQ(game.Scene(), "Lobby");
  EXPECT_NE(game.TextOf("Message").find("cannot be reached"), std::string::npos)
      << game.TextOf("Message");
  game.Play("button practice\nwait 0.5\n");
  EXPECT_EQ(game.Scene(), "Lobby");
  EXPECT_NE(game.TextOf("Message").find("cannot be reached"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "arena-token")) << "no player was signed up";
}

TEST_F(NetTest, AScoreMadeWhileTheServerIsDownWaitsInTheOutboxAndIsDeliveredOnceItIsBack) {
  auto platform = Platform();
  Enter(*platform);
  // The match must be entered first, since starting one needs the server. From here only the
  // submission meets a dead address.
  arena.Stop();
  const std::string first = Submit(*platform, "356");
  EXPECT_TRUE(first.starts_with("failure: the score waits on this machine")) << first;
  // The lobby says what waits, and why.
  std::string notice;
  platform->ReadLobby([&](platform::LobbyState state) { notice = state.notice; });
  ASSERT_TRUE(Pump(*platform, [&] { return !notice.empty(); }));
  EXPECT_NE(notice.find("cannot be reached"), std::string::npos) << notice;
  EXPECT_NE(notice.find("1 score waits"), std::string::npos) << notice;

  arena.Start();
  // Nothing is submitted between the restart and this wait, so the score must arrive through the
  // platform's own retry.
  ASSERT_TRUE(Pump(*platform, [&] { return arena.Stored().size() == 1; }));
  // The game asks again, as its summary does: the same submission, answered as delivered.
  EXPECT_EQ(Submit(*platform, "356"), "success");
  // 300 ms is longer than either backoff value, 0.05 and 0.2 s, which leaves time for a needless
  // second sending to show up in the arena.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto stored = arena.Stored();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].score, 356);
  EXPECT_EQ(stored[0].recording, kRecording);
  const auto entry = platform->Submissions().ForMatch(platform->Server(), platform->Code());
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->state, "delivered");
  EXPECT_EQ(entry->submission, stored[0].id);
  EXPECT_EQ(entry->recording, "") << "delivered, the recording is the server's to keep";
  // Repeated requests are allowed, but each must carry the key kept in the outbox.
  for (const std::string& key : arena.KeysSeen())
    EXPECT_EQ(key, entry->key);
}

TEST_F(NetTest, ARetryAfterALostAnswerCarriesTheSameKeyAndIsStoredOnce) {
  auto platform = Platform(0.3);
  Enter(*platform);
  // Set after entering, so the held answer is the submission's. The client waits 0.3 s and the
  // answer takes 0.9 s.
  arena.holdNextAnswerMs = 900;  // stored, but answered after the client gave up
  EXPECT_TRUE(Submit(*platform, "120").starts_with("failure: the score waits")) << "no answer came";
  ASSERT_TRUE(Pump(*platform, [&] {
    const auto entry = platform->Submissions().ForMatch(platform->Server(), platform->Code());
    return entry && entry->state == "delivered";
  }));
  const std::vector<std::string> keys = arena.KeysSeen();
  // Two requests reached the arena, the first and one retry, yet one score is stored: the shared
  // key marks them as the same submission.
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], keys[1]);
  EXPECT_EQ(keys[0].size(), 32u);
  EXPECT_EQ(arena.Stored().size(), 1u);
}

TEST_F(NetTest, AGameStartedAgainSendsWhatTheLastRunLeftInTheOutbox) {
  std::string key;
  {
    auto platform = Platform();
    Enter(*platform);
    arena.Stop();
    Submit(*platform, "77");
    // Read while the first platform still exists. After the scope ends, the outbox survives only
    // in the data folder.
    key = platform->Submissions().ForMatch(platform->Server(), platform->Code())->key;
  }
  arena.Start();
  auto platform = Platform();  // no call of its own: what waits goes by itself
  ASSERT_TRUE(Pump(*platform, [&] { return arena.Stored().size() == 1; }));
  EXPECT_EQ(arena.Stored()[0].key, key);
  EXPECT_EQ(arena.Stored()[0].score, 77);
}

TEST_F(NetTest, AConflictIsDeliveredOnlyWhenTheServerHoldsThePlayersOwnScore) {
  const struct {
    const char* name;
    bool storedElsewhere;  // this player's score for the match came another way
    bool closed;
    const char* said;
  } cases[] = {{"already taken", true, false, "success"},
               {"closed", false, true, "failure: the match is closed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A wiped folder has neither token nor outbox, so each case signs up a new player and starts
    // with nothing waiting.
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    auto platform = Platform();
    Enter(*platform);
    // The count of tokens serves as the id of the player who has just signed up. The stored 10
    // differs from the 90 submitted below, and the conflict still counts as delivered.
    if (c.storedElsewhere)
      arena.StoreFor(arena.Tokens().size(), platform->Code(), 10, "pending");
    // Closed only after entering, and opened again at the end of the loop, because the cases share
    // one arena.
    arena.closed = c.closed;
    EXPECT_EQ(Submit(*platform, "90"), c.said);
    const auto entry = platform->Submissions().ForMatch(platform->Server(), platform->Code());
    EXPECT_EQ(entry->state, c.storedElsewhere ? "delivered" : "refused");
    arena.closed = false;
  }
}

TEST_F(NetTest, ATokenFileLeftReadableByOthersIsMadePrivateAgain) {
  {
    auto platform = Platform();
    Enter(*platform);
  }
  const fs::path tokens = dir_ / "arena-token";
  // Replaces the mode with 0644, so the next platform finds a token file that group and others can
  // read.
  fs::permissions(tokens, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
  auto platform = Platform();
  Enter(*platform);
  struct stat info {};
  ASSERT_EQ(stat(tokens.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(arena.Tokens().size(), 1u) << "the kept token signs the same player in";
}

TEST_F(NetTest, APlayerTheServerNoLongerKnowsIsSignedUpAgainAndTheNewTokenKept) {
  auto platform = Platform();
  Enter(*platform);
  // The platform still holds its old token here, so the lobby request below is the first to be
  // turned down. The renewal must stay unseen: no notice and a full balance.
  arena.ForgetPlayers();
  std::optional<platform::LobbyState> lobby;
  platform->ReadLobby([&](platform::LobbyState state) { lobby = state; });
  ASSERT_TRUE(Pump(*platform, [&] { return lobby.has_value(); }));
  EXPECT_EQ(lobby->notice, "");
  EXPECT_EQ(lobby->balance, 1000);
  const std::vector<std::string> tokens = arena.Tokens();
  ASSERT_EQ(tokens.size(), 1u);
  std::ifstream file(dir_ / "arena-token");
  const std::string kept((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The file is one line, the server's address and then the token. An exact match shows that the
  // new token replaced the old one instead of being added after it.
  EXPECT_EQ(kept, arena.Url() + " " + tokens[0] + "\n");
}

}  // namespace
