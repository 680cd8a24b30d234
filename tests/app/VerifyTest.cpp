/*
 * Checks that replaying a recording yields the score its match submitted, and that edited,
 * malformed or mangled recordings are refused. Each test builds a recording as text, either from a
 * golden file or from a game it plays itself, and hands it with a claimed score to VerifyRecording
 * through Verify. The answer is judged by status: 0 accepts, 1 means the replay contradicts the
 * claim and is explained in the report, and 2 means the text is no usable recording and is
 * explained in the error. The edits work on separate lines, which Lines splits off and Joined puts
 * back together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/MatchVerifier.h"
#include "app/ScenarioRunner.h"
#include "match/Scoresummury.h"
#include "scoring/MatchStatistics.h"

namespace {

std::string Golden(const std::string& name) {
  std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "golden" /
                     (name + ".recording"));
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

Verification Verify(const std::string& recording, std::optional<std::int64_t> claim = {}) {
  std::istringstream in(recording);
  return VerifyRecording(in, claim);
}

// Drops the newline of each line; Joined puts one after every line, the last included, so an edit
// between the two changes only the lines it means to.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

// The recordings of a won match, one ended early and one that ran out of time, made by
// `brindle-sim --record` from scripts of real play; their scores are fixed for every build.
TEST(VerifyTest, GoldenRecordingsReplayToTheirScores) {
  const struct {
    const char* name;
    std::int64_t score;
    int moves;
    const char* ended;
  } goldens[] = {
      {"won", 4315, 104, "won"}, {"ended", 356, 12, "ended early"}, {"timeup", 390, 20, "time up"}};
  for (const auto& golden : goldens) {
    SCOPED_TRACE(golden.name);
    // The expected score goes in as the claim too, so status 0 already says that replay and claim
    // agree; the checks after it show that the report tells the same story.
    const Verification verification = Verify(Golden(golden.name), golden.score);
    ASSERT_EQ(verification.status, 0) << verification.error << verification.report;
    EXPECT_EQ(verification.score, golden.score);
    EXPECT_NE(verification.report.find("\"moves\":" + std::to_string(golden.moves)),
              std::string::npos);
    EXPECT_NE(verification.report.find(std::string("\"ended\":\"") + golden.ended + "\""),
              std::string::npos);
    EXPECT_NE(verification.report.find("\"ledgerSum\":" + std::to_string(golden.score)),
              std::string::npos);
  }
}

TEST(VerifyTest, TamperedRecordingsAndClaimsAreRejectedWithTheReason) {
  const std::vector<std::string> won = Lines(Golden("won"));
  const std::vector<std::string> timeup = Lines(Golden("timeup"));
  // Index of the first pointer press, or the line count if there is none. The edits below need a
  // recording that has a press and a line after it.
  const auto firstDown = [](const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].starts_with("down "))
        return i;
    }
    return lines.size();
  };
  std::vector<std::string> stepChanged = timeup;
  // Any line will do, as long as the recording is longer than 100 lines; the edit is refused as
  // text, hence status 2 and a reason that names a line.
  stepChanged[100] = "step 0.3";
  std::vector<std::string> pointerMoved = won;
  pointerMoved[firstDown(won)] = "down 5,5";
  std::vector<std::string> frameDropped = won;
  const std::size_t down = firstDown(won);
  // Takes out two lines, the press and the one after it, so the replay goes on from a different
  // state than the game did.
  frameDropped.erase(frameDropped.begin() + static_cast<std::ptrdiff_t>(down),
                     frameDropped.begin() + static_cast<std::ptrdiff_t>(down) + 2);
  std::vector<std::string> otherSeed = won;
  otherSeed[0] = "seed 15";
  // A status of 0 here stands for any refusal: such an edit leaves readable lines, and where the
  // replay goes from there decides between 1 and 2. Its empty reason is found in any text, so only
  // the rows with a status check the wording.
  const struct {
    const char* what;
    std::string recording;
    std::int64_t claim;
    int status;
    const char* reason;
  } cases[] = {
      {"a step changed", Joined(stepChanged), 390, 2, "line "},
      {"a pointer event moved", Joined(pointerMoved), 4315, 0, ""},
      {"a frame dropped", Joined(frameDropped), 4315, 0, ""},
      {"another seed", Joined(otherSeed), 4315, 0, ""},
      {"a claim one point higher", Joined(won), 4316, 1, "the recording earns 4315, not 4316"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Verification verification = Verify(c.recording, c.claim);
    EXPECT_NE(verification.status, 0) << "accepted";
    if (c.status != 0) {
      EXPECT_EQ(verification.status, c.status);
    }
    // The explanation is in the error for an unusable recording and in the report for a score that
    // does not match.
    const std::string said = verification.status == 2 ? verification.error : verification.report;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    if (verification.status == 1) {
      EXPECT_NE(said.find("the ledger can no longer reach the claim"), std::string::npos) << said;
    }
  }
}

TEST(VerifyTest, WhatCannotBeARealMatchIsRefusedNamingTheLine) {
  const std::string head = "seed 14\nsize 540x960\n";
  const struct {
    std::string recording;
    std::string error;
  } cases[] = {
      {"", "line 1: the recording ends before the match submitted its score"},
      {"size 540x960\n", "line 1: a recording starts with `seed N` or `match CODE`"},
      {head + "step 0\n", "line 3: a step of 0 s"},
      {head + "step -0.01\n", "line 3: a step of -0.01 s"},
      {head + "step 0.34\n", "line 3: a step of 0.34 s"},
      {head + "step 1e999\n", "line 3: a step of \"1e999\" is not a number of seconds"},
      {head + "step nan\n", "line 3: a step of \"nan\" is not a number of seconds"},
      {head + "settle\n", "line 3: \"settle\" is no line of a recording"},
      {head + "dump\n", "line 3: \"dump\" is no line of a recording"},
      {head + "seed 3\n", "line 3: \"seed\" is no line of a recording"},
      {"seed 99999999999999999999999\nsize 540x960\n", "line 1: malformed seed"},
      {"match ABCD-EFGH\nsize 540x960\n", "line 1: malformed match code"},
      {"seed 1\nsize 0x960\n", "line 2: malformed size"},
      {"seed 1\nsize 99999x960\n", "line 2: malformed size"},
      {head + "down 1e40,5\n", "line 4: the recording ends before"},
      {head + "step 0.016\n", "line 4: the recording ends before the match submitted its score"},
      {head + std::string(70 * 1024, 'x') + "\n", "line 3: longer than 64 KB"},
      {head + std::string("\0\x01\xff", 3) + "\n", "line 3:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    // The claim plays no part here, since every one of these recordings is refused before a score
    // could be compared.
    const Verification verification = Verify(c.recording, 0);
    EXPECT_EQ(verification.status, 2);
    EXPECT_TRUE(verification.error.starts_with(c.error)) << verification.error;
  }
}

// Mutations of a real recording, as a careless or hostile sender would make them: whatever comes,
// the verifier answers 0, 1 or 2, in bounded time, and never crashes.
TEST(VerifyTest, MangledRecordingsNeverCrashTheVerifier) {
  const std::string ended = Golden("ended");
  // A fixed seed makes a failing round come back on the next run. The 60 rounds give each of the
  // four kinds of damage 15 turns.
  std::mt19937 random(20261225);
  for (int round = 0; round < 60; ++round) {
    std::string mangled = ended;
    switch (round % 4) {
      case 0:  // truncated anywhere
        // The new length runs from 0 to one less than the old, so at least the last byte goes.
        mangled.resize(random() % mangled.size());
        break;
      case 1:  // bytes overwritten
        for (int k = 0; k < 8; ++k)
          mangled[random() % mangled.size()] = static_cast<char>(random());
        break;
      case 2:  // a digit made enormous
        mangled.insert(random() % mangled.size(), std::string(40, '9'));
        break;
      default:  // a line repeated
        // The position may fall inside a line: cut after "ste", it leaves "stestep 0.016", then
        // the key line, then the rest of the cut line on its own.
        mangled.insert(random() % mangled.size(), "step 0.016\nkey space\n");
        break;
    }
    const Verification verification = Verify(mangled, 356);
    // Acceptance is allowed as well, since some damage may leave the score at 356.
    EXPECT_TRUE(verification.status >= 0 && verification.status <= 2);
    if (verification.status == 2) {
      EXPECT_TRUE(verification.error.starts_with("line ")) << verification.error;
    }
  }
}

// Random play, recorded as the window records it: the replay of the recording earns the score
// the game submitted, and the ledger adds up to it.
TEST(VerifyTest, RandomGamesReplayToTheirScoreAndTheirLedgerAddsUpToIt) {
  std::mt19937 random(7);
  const std::vector<std::string> piles = {"Tableau0",    "Tableau1",    "Tableau2",   "Tableau3",
                                          "Tableau4",    "Tableau5",    "Tableau6",   "Foundation0",
                                          "Foundation1", "Foundation2", "Foundation3"};
  const std::vector<std::string> suits = {"clubs", "diamonds", "hearts", "spades"};
  const std::vector<std::string> ranks = {"Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                                          "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
  for (int game = 0; game < 40; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    ScenarioOptions options;
    options.seed = 500 + static_cast<std::uint64_t>(game);
    // Declared outside the inner block because the runner writes to it and the verifier reads it
    // after the runner is gone.
    std::ostringstream recording;
    int submitted = 0;
    {
      // One engine runs at a time: the game's is gone before the verifier starts its own.
      std::ostringstream out;
      ScenarioRunner runner(options, out);
      // Has to come before the first command, or the replay would miss the start of the game.
      runner.RecordTo(recording);
      ASSERT_TRUE(runner.Run("settle"));
      for (int action = 0; action < 40; ++action) {
        // The card is drawn from all 52 without a look at the board, so many moves will make no
        // sense. That is why the results of the commands below are not checked: whatever they did,
        // the replay has to do the same.
        const std::string card = suits[random() % 4] + "_" + ranks[random() % 13];
        switch (random() % 6) {
          case 0:
            runner.Run("tap-stock");
            break;
          case 1:
            runner.Run("tap " + card);
            break;
          case 2:
            runner.Run("drag " + card + " " + piles[random() % piles.size()]);
            break;
          case 3:
            runner.Run("button undo");
            break;
          case 4:
            runner.Run("frames " + std::to_string(random() % 20));
            break;
          default:
            runner.Run("settle");
            break;
        }
      }
      // Ending the game early takes two presses, the button and its confirmation, and each gets a
      // second to play out before the next step relies on it.
      ASSERT_TRUE(runner.Run("button endgame")) << runner.Error();
      ASSERT_TRUE(runner.Run("wait 1"));
      ASSERT_TRUE(runner.Run("button endgame-confirm")) << runner.Error();
      ASSERT_TRUE(runner.Run("wait 1"));
      // Summary and ledger are read while the runner still lives; the score is copied to submitted
      // for the replay that follows the block.
      const Scoresummury* summary = Scoresummury::instance();
      ASSERT_NE(summary, nullptr);
      ASSERT_FALSE(summary->Submissions().empty());
      std::int64_t sum = 0;
      for (const LedgerLine& line : MatchStatistics::instance()->Ledger())
        sum += line.amount;
      EXPECT_EQ(sum, summary->lastscore);
      submitted = summary->lastscore;
    }
    const Verification verification = Verify(recording.str(), submitted);
    EXPECT_EQ(verification.status, 0) << verification.error << verification.report;
    EXPECT_EQ(verification.score, submitted);
  }
}

}  // namespace
