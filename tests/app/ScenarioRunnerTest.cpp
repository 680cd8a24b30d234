/*
 * Plays whole games from short text scripts and checks what the runner makes of them: the lines it
 * refuses, how it counts frames and time, what a dump holds, and what taps, drags and keys do to
 * the board. Most tests pass a script to RunScript and read the status, error, frame and dumps of
 * the Outcome; a few drive a ScenarioRunner line by line to look at the live board or raw output.
 * Deals follow from the seed, so a card found in one run can be named in the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ScenarioRunner.h"
#include "board/BoardManager.h"
#include "board/Stock.h"
#include "platform/Log.h"
#include "platform/sdl/EventMapping.h"
#include "tests/app/SimScript.h"

namespace {

// "hearts_Queen" → its rank 1..13 and whether it is red.
struct Face {
  // Ace is 1 and King 13, so a card fits in a column on one whose rank is higher by one and whose
  // colour differs.
  int rank;
  bool red;
};
// A name without an underscore is looked up whole, because npos + 1 wraps round to 0. A name that
// matches no rank fails the test and gives rank 0.
Face FaceOf(const std::string& name) {
  // The spelling must match the second half of a card's name, and the order gives the rank: Queen
  // stands at index 11, so hearts_Queen is 12.
  static constexpr std::array<std::string_view, 13> kRanks{"Ace",  "Two",   "Three", "Four", "Five",
                                                           "Six",  "Seven", "Eight", "Nine", "Ten",
                                                           "Jack", "Queen", "King"};
  const std::size_t underscore = name.find('_');
  const std::string_view rank = std::string_view(name).substr(underscore + 1);
  for (std::size_t i = 0; i < kRanks.size(); ++i) {
    if (kRanks[i] == rank)
      return {static_cast<int>(i) + 1, name.starts_with("hearts") || name.starts_with("diamonds")};
  }
  ADD_FAILURE() << "no card named " << name;
  return {};
}

TEST(ScenarioRunnerTest, AWrongLineStopsTheRunWithStatusTwoAndAMessageNamingTheLine) {
  // Each row runs after the first frame, so seed and boards are refused for coming too late. That
  // is checked before their value: seed -7 gets the same message as seed 7. A size may still
  // change then, so its rows fail on their text alone. The alt+ctrl+z row shows that modifiers
  // have one fixed order.
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"jump", "unknown command \"jump\""},
      {"frames", "wrong number of arguments; usage: frames N"},
      {"frames 2 3", "usage: frames N"},
      {"frames two", "malformed number \"two\""},
      {"frames -1", "malformed number \"-1\""},
      {"frames 99999999999", "malformed number \"99999999999\""},
      {"wait 1s", "malformed number \"1s\""},
      {"wait nan", "malformed number \"nan\""},
      {"step -0.5", "malformed number \"-0.5\""},
      {"down 10", "malformed point \"10\""},
      {"move 10,y", "malformed number \"y\""},
      {"up ,5", "malformed number \"\""},
      {"tap hearts_Quenn", "unknown card \"hearts_Quenn\""},
      {"drag hearts_Queen Tableau7", "unknown pile \"Tableau7\""},
      {"button redo",
       "unknown control \"redo\" (known: newgame, replay, undo, hint, endgame, endgame-confirm, "
       "endgame-cancel, submit, details, details-up, details-down, details-close, play, treasures, "
       "back, name, save-name, length, practice, cash, code, join, progress, menu, lobby"},
      {"seed 7", "seed comes before the first frame"},
      {"seed -7", "seed comes before the first frame"},
      {"boards 0", "boards comes before the first frame"},
      {"size 540", "malformed size \"540\""},
      {"size 0x960", "malformed size \"0x960\""},
      {"size 540x99999", "malformed size \"540x99999\""},
      {"key", "usage: key NAME"},
      {"key bogus", "unknown key \"bogus\" (a key is a letter, a digit, f1 to f12, space"},
      {"key Space", "unknown key \"Space\""},
      {"key ctrl+", "unknown key \"ctrl+\""},
      {"key alt+ctrl+z", "unknown key \"alt+ctrl+z\""},
      {"key f13", "unknown key \"f13\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome outcome =
        RunScript(std::string("frames 1\n# a note\n") + c.line + "\nframes 5\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.error.starts_with("line 3: ")) << outcome.error;
    EXPECT_NE(outcome.error.find(c.message), std::string::npos) << outcome.error;
    EXPECT_EQ(outcome.frame, 1u) << "the lines after the wrong one ran";
  }
}

TEST(ScenarioRunnerTest, WhatLooksForTheBoardBeforeTheFirstFrameIsToldToWaitForIt) {
  for (const char* line :
       {"tap hearts_Queen", "tap-stock", "drag hearts_Queen Tableau0", "press", "moves"}) {
    SCOPED_TRACE(line);
    // The key line puts the tested line second and shows that input alone starts no frame: the
    // count stays at 0.
    const Outcome early = RunScript(std::string("key space\n") + line + "\nframes 5\n");
    EXPECT_EQ(early.status, 2);
    // The message quotes the command without its arguments. For a line with no space find gives
    // npos, and substr then keeps the whole line.
    EXPECT_EQ(early.error, "line 2: \"" + std::string(line).substr(0, std::string(line).find(' ')) +
                               "\" needs the board, which has not started: run `frames 1` or "
                               "`settle` first");
    EXPECT_EQ(early.frame, 0u);
  }
  // A control belongs to a scene rather than to the board, so button has a message of its own.
  EXPECT_EQ(RunScript("button undo\n").error,
            "line 1: \"button\" needs a scene, which the first frame loads: run `frames 1` first");
  // Input waits for the first frame, and a dump reports the empty board as it stands.
  const Outcome queued = RunScript("down 10,10\nup 10,10\nkey ctrl+z\ndump\nframes 1\ntap-stock\n");
  EXPECT_EQ(queued.status, 0) << queued.error;
  ASSERT_EQ(queued.dumps.size(), 1u);
  EXPECT_EQ(Field(queued.dumps[0], "frame"), "0");
}

// A key the window hands the game is a line of its recording; the replay must take every one.
TEST(ScenarioRunnerTest, EveryKeyTheWindowRecordsReplays) {
  // Keycodes come from two ranges: those SDL derives from a scancode, for keys that stand for no
  // character, and the printable characters from space to tilde. Codes that KeyName has no name
  // for drop out below.
  std::vector<SDL_Keycode> keys;
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
    keys.push_back(SDL_SCANCODE_TO_KEYCODE(code));
  for (SDL_Keycode code = ' '; code <= '~'; ++code)
    keys.push_back(code);
  // Modifiers from either side of the keyboard, alone and as a pair. The pair is what yields names
  // such as ctrl+alt+return.
  const int kHeld[] = {KMOD_NONE, KMOD_LSHIFT, KMOD_RCTRL, KMOD_LALT, KMOD_LCTRL | KMOD_RALT};
  std::string script = "frames 1\n";
  std::set<std::string> names;
  for (const SDL_Keycode key : keys) {
    for (const int mod : kHeld) {
      SDL_KeyboardEvent event{};
      event.keysym.sym = key;
      event.keysym.mod = static_cast<Uint16>(mod);
      // Each named key gets a frame of its own in the script, so that it is handled before the
      // next one arrives.
      if (const std::optional<std::string> name = platform::EventMapping::KeyName(event)) {
        // Escape may close the game, which ends the script: it replays on its own, below.
        if (*name != "escape")
          script += "key " + *name + "\nframes 1\n";
        // The name is kept even where its line was left out, so the check for escape below still
        // holds. Names that several events share are folded into one here, while the script
        // repeats them.
        names.insert(*name);
      }
    }
  }
  for (const char* name : {"space", "ctrl+z", "h", "n", "f11", "escape", "ctrl+alt+return"})
    EXPECT_TRUE(names.contains(name)) << name;
  const Outcome replay = RunScript(script);
  EXPECT_EQ(replay.status, 0) << replay.error;
  const Outcome escape = RunScript("frames 1\nkey escape\nframes 1\n");
  EXPECT_EQ(escape.status, 0) << escape.error;
}

TEST(ScenarioRunnerTest, ALineLongerThan64KbIsRefusedAndNamed) {
  // The # and 65535 x's make 65536 characters, exactly the limit; the one x added further down
  // goes past it.
  const std::string longest = "#" + std::string(64 * 1024 - 1, 'x');
  // The second long line ends the script without a newline, so the limit is tried on a last line
  // of that kind too.
  const Outcome fits = RunScript("frames 1\n" + longest + "\nframes 1\n" + longest);
  EXPECT_EQ(fits.status, 0) << fits.error.substr(0, 100);
  EXPECT_EQ(fits.frame, 2u);

  const Outcome tooLong = RunScript("frames 1\n" + longest + "x\nframes 1\n");
  EXPECT_EQ(tooLong.status, 2);
  EXPECT_EQ(tooLong.error, "line 2: longer than 64 KB, the most a line may hold");
  EXPECT_EQ(tooLong.frame, 1u);
}

TEST(ScenarioRunnerTest, ACardWithNothingOfItInSightCannotBeTappedOrDragged) {
  // The card's name has to be read from the live board between two lines, so the runner is driven
  // by hand.
  std::ostringstream out;
  ScenarioRunner runner({}, out);
  ASSERT_TRUE(runner.Run("settle")) << runner.Error();
  // The stock's cards lie on one place; the next to be drawn is under all the others.
  const std::string buried = BoardManager::instance()->stock->GetNode().Child(0)->name;
  EXPECT_FALSE(runner.Run("tap " + buried));
  EXPECT_EQ(runner.Error(), "line 2: card \"" + buried + "\" has no visible point");
  EXPECT_FALSE(runner.Run("drag " + buried + " Tableau0"));
  EXPECT_EQ(runner.Error(), "line 3: card \"" + buried + "\" has no visible point");
}

TEST(ScenarioRunnerTest, CommentsAndBlankLinesAreSkippedButCounted) {
  // Five lines, of which two run frames: 2 + 1 = 3. The third holds blanks and a carriage return,
  // as a file with Windows line ends would.
  const std::string script =
      "# a note\n"
      "\n"
      "   \t\r\n"
      "frames 2   # two frames\n"
      "frames 1#tight\n";
  const Outcome fine = RunScript(script);
  EXPECT_EQ(fine.status, 0) << fine.error;
  EXPECT_EQ(fine.frame, 3u);

  // The script already ends in a newline, so the one added here makes an empty sixth line and puts
  // bogus on the seventh.
  const Outcome wrong = RunScript(script + "\nbogus\n");
  EXPECT_EQ(wrong.status, 2);
  EXPECT_TRUE(wrong.error.starts_with("line 7: ")) << wrong.error;
}

TEST(ScenarioRunnerTest, FramesWaitAndStepCountFramesOfUnscaledTime) {
  // A null time is not compared. A step is one frame of the given length whatever the frame rate,
  // so two steps make 2 frames and 0.25 + 0.125 = 0.375 seconds; both parts are exact in binary,
  // which lets the time be compared as text.
  const struct {
    const char* script;
    int fps;
    const char* frame;
    const char* unscaledTime;
  } cases[] = {
      {"frames 10", 60, "10", nullptr},
      {"frames 0", 60, "0", "0"},
      {"wait 0.5", 60, "30", nullptr},
      {"wait 0.1", 60, "6", nullptr},   // 0.1 × 60 is a hair above 6 in doubles
      {"wait 0.01", 60, "1", nullptr},  // a part of a frame takes the whole frame
      {"wait 0", 60, "0", nullptr},
      {"wait 1", 30, "30", nullptr},
      {"step 0.25\nstep 0.125", 60, "2", "0.375"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    ScenarioOptions options;
    options.fps = c.fps;
    const Outcome outcome = RunScript(std::string(c.script) + "\ndump\n", options);
    ASSERT_EQ(outcome.status, 0) << outcome.error;
    ASSERT_EQ(outcome.dumps.size(), 1u);
    EXPECT_EQ(Field(outcome.dumps[0], "frame"), c.frame);
    if (c.unscaledTime != nullptr) {
      EXPECT_EQ(Field(outcome.dumps[0], "unscaledTime"), c.unscaledTime);
    }
  }
}

TEST(ScenarioRunnerTest, ADumpHasEveryFieldAndIsTheSameOnEveryRunOfASeed) {
  const std::string script = "settle\ndump\ntap-stock\nsettle\ndump\n";
  const Outcome first = RunScript(script);
  const Outcome second = RunScript(script);
  ASSERT_EQ(first.status, 0) << first.error;
  ASSERT_EQ(first.dumps.size(), 2u);
  // The dumps are compared as text, so a field taken from the real clock, or state left over from
  // the first run, would show up as a difference.
  EXPECT_EQ(first.dumps, second.dumps);

  const std::string& dump = first.dumps[1];
  EXPECT_TRUE(dump.starts_with("{\"frame\":")) << dump;
  EXPECT_TRUE(dump.ends_with("}")) << dump;
  // Where one tap on the stock settles the value it is part of the text searched for, such as one
  // move, one save and an empty queue. The other fields need only be there.
  for (const char* key :
       {"\"time\":",
        "\"unscaledTime\":",
        "\"timeScale\":1,",
        "\"piles\":{\"Stock\":[",
        "\"zones\":{\"Stock\":[",
        "\"Tableau6\":[",
        "\"inFlight\":[]",
        "\"score\":",
        "\"finalscore\":",
        "\"vegasScore\":",
        "\"moves\":1,",
        "\"stockLimit\":",
        "\"stockState\":",
        "\"queue\":{\"status\":\"none\",\"current\":\"\",\"waiting\":0,\"cardsInMove\":0}",
        "\"boardLocked\":false",
        "\"saves\":1,",
        "\"hasUndone\":false",
        "\"timeRemaining\":",
        "\"timerIsRunning\":",
        "\"isGameWon\":false",
        "\"log\":["})
    EXPECT_NE(dump.find(key), std::string::npos) << key;
  // Every card lies in a pile at rest, and the tapped stock put some on the waste.
  std::size_t cards = 0;
  // These thirteen piles are all the places a resting card can be in, so a card lost or listed
  // twice would upset the sum of 52.
  for (const std::string_view pile :
       {"Stock", "Waste", "Foundation0", "Foundation1", "Foundation2", "Foundation3", "Tableau0",
        "Tableau1", "Tableau2", "Tableau3", "Tableau4", "Tableau5", "Tableau6"})
    cards += CardsIn(dump, std::string(pile)).size();
  EXPECT_EQ(cards, 52u);
  EXPECT_FALSE(CardsIn(dump, "Waste").empty());

  // After the deal every column card shows a strip, face down or not, while the stock's cards
  // lie on one place: only its top card can be pressed.
  const std::string& dealt = first.dumps[0];
  // A card with no visible point has a null x. The count runs over the whole dump, so a covered
  // column card would raise it too; a stock of 24 must give 23.
  std::size_t hidden = 0;
  for (std::size_t at = dealt.find("\"x\":null"); at != std::string::npos;
       at = dealt.find("\"x\":null", at + 1))
    ++hidden;
  EXPECT_EQ(hidden, CardsIn(dealt, "Stock").size() - 1);
}

TEST(ScenarioRunnerTest, TheLogFieldHoldsTheLinesSinceThePreviousDump) {
  // No frame runs between the two dumps, so nothing new can be logged: the first takes the lines
  // of the deal and the second finds none.
  const Outcome outcome = RunScript("settle\ndump\ndump\n");
  ASSERT_EQ(outcome.status, 0) << outcome.error;
  ASSERT_EQ(outcome.dumps.size(), 2u);
  EXPECT_EQ(outcome.dumps[0].find("\"log\":[]"), std::string::npos) << "the deal logs lines";
  EXPECT_NE(outcome.dumps[1].find("\"log\":[]"), std::string::npos) << outcome.dumps[1];
}

// Whatever a logged line holds, the dump stays one line of JSON: a file name in a message may
// even bring bytes that are not UTF-8, which are replaced rather than stopping the run.
TEST(ScenarioRunnerTest, TheLogFieldEscapesWhatALineHolds) {
  std::ostringstream out;
  ScenarioRunner runner({}, out);
  platform::Log::Warning("say \"hi\" \\ \n\t\x01 \x7f \u00e9 \xff");
  ASSERT_TRUE(runner.Run("dump")) << runner.Error();
  // The raw literal shows the escapes just as they are dumped; the plain one spells out bytes. The
  // last three, ef bf bd, are U+FFFD, the replacement character that takes the place of \xff.
  EXPECT_TRUE(out.str().ends_with(R"("log":["say \"hi\" \\ \n\t\u0001 )"
                                  "\x7f \u00e9 \xef\xbf\xbd\"]}\n"))
      << out.str();
}

TEST(ScenarioRunnerTest, SeedsAndRandomZeroDealDifferently) {
  std::vector<std::string> deals;
  // Two shuffles by seed, then seed 1 again with randomZero set, which must change the deal
  // although the seed is the same.
  for (const auto& [seed, zero] : {std::pair{1u, false}, {2u, false}, {1u, true}}) {
    ScenarioOptions options;
    options.seed = seed;
    options.randomZero = zero;
    const Outcome outcome = RunScript("settle\ndump\n", options);
    ASSERT_EQ(outcome.status, 0) << outcome.error;
    // Only the part about the piles is kept, so differing times or log lines cannot pass for a
    // different deal.
    deals.push_back(Between(outcome.dumps.at(0), "\"piles\":", "\"zones\":"));
  }
  EXPECT_NE(deals[0], deals[1]);
  EXPECT_NE(deals[0], deals[2]);
  EXPECT_NE(deals[1], deals[2]);
}

TEST(ScenarioRunnerTest, SeedAndSizeLinesBeforeTheFirstFrameSetTheMatchAsOptionsWould) {
  ScenarioOptions options;
  options.seed = 9;
  options.width = 540;
  options.height = 960;
  const Outcome given = RunScript("settle\ndump\n", options);
  const Outcome scripted = RunScript("seed 9\nsize 540x960\nsettle\ndump\n");
  ASSERT_EQ(scripted.status, 0) << scripted.error;
  // The stretch compared runs on past the zones, which depend on the window's size, so both the
  // seed line and the size line have to have taken effect.
  EXPECT_EQ(Between(scripted.dumps.at(0), "\"piles\":", "\"queue\":"),
            Between(given.dumps.at(0), "\"piles\":", "\"queue\":"));
  // Before the first frame the value itself is read, so here the complaint is about the seed's
  // text and not about its place in the script.
  const Outcome bad = RunScript("seed x\n");
  EXPECT_NE(bad.error.find("malformed seed \"x\""), std::string::npos) << bad.error;
}

// The first seed whose deal has a face-up column card that goes onto another column's top card.
struct Move {
  // The piles are kept by the names a script uses, such as Tableau6, so that they can go straight
  // into a drag line.
  std::uint64_t seed;
  std::string card, from, to;
};
// Deals seeds 1 to 40 in turn, a full run for each, and stops at the first move found. It gives
// nothing when a run fails or no seed has a move, so the caller must check before using the
// result.
std::optional<Move> FindColumnMove() {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    ScenarioOptions options;
    options.seed = seed;
    const Outcome outcome = RunScript("settle\ndump\n", options);
    if (outcome.status != 0 || outcome.dumps.empty())
      return std::nullopt;
    // The last card listed is the column's top. Calling back() needs a card in every column, which
    // a settled deal provides; hence the settle before the dump.
    std::vector<std::string> tops;
    for (int c = 0; c < 7; ++c)
      tops.push_back(CardsIn(outcome.dumps[0], "Tableau" + std::to_string(c)).back());
    for (int from = 0; from < 7; ++from) {
      for (int to = 0; to < 7; ++to) {
        const Face a = FaceOf(tops[from]);
        const Face b = FaceOf(tops[to]);
        // With hearts_Seven on Tableau0 and clubs_Eight on Tableau6, 8 == 7 + 1 and red meets
        // black, so the Seven may go there. A column is never matched with itself, as no rank is
        // one above itself.
        if (b.rank == a.rank + 1 && a.red != b.red)
          return Move{seed, tops[from], "Tableau" + std::to_string(from),
                      "Tableau" + std::to_string(to)};
      }
    }
  }
  return std::nullopt;
}

TEST(ScenarioRunnerTest, ADraggedCardArrivesOnThePileItWasDroppedOn) {
  const std::optional<Move> move = FindColumnMove();
  ASSERT_TRUE(move) << "no deal of the first seeds has a column-to-column move";
  ScenarioOptions options;
  options.seed = move->seed;
  // The same seed deals the same cards again, so the names found above still hold. One dump is
  // taken right after the release and one when everything is at rest.
  const Outcome outcome =
      RunScript("settle\ndrag " + move->card + " " + move->to + "\ndump\nsettle\ndump\n", options);
  ASSERT_EQ(outcome.status, 0) << outcome.error;
  ASSERT_EQ(outcome.dumps.size(), 2u);
  // Released, the card is on its way: in no pile yet.
  EXPECT_NE(outcome.dumps[0].find("\"inFlight\":[\"" + move->card + "\"]"), std::string::npos)
      << outcome.dumps[0];
  const std::string& landed = outcome.dumps[1];
  // The card must lie on top of its new pile and be gone from the old one: a copy left behind
  // would pass the first check alone.
  EXPECT_EQ(CardsIn(landed, move->to).back(), move->card);
  const std::vector<std::string> left = CardsIn(landed, move->from);
  EXPECT_EQ(std::find(left.begin(), left.end(), move->card), left.end());
  EXPECT_EQ(Field(landed, "moves"), "1");
  EXPECT_NE(landed.find("\"inFlight\":[]"), std::string::npos);
}

TEST(ScenarioRunnerTest, ACardDroppedOnEmptyTableGoesBackAndTheNewGameControlDealsAgain) {
  // This run only finds out which card tops the column. Both runs use the default seed, so the
  // second one can drag that card by name.
  const Outcome dealt = RunScript("settle\ndump\n");
  const std::string card = CardsIn(dealt.dumps.at(0), "Tableau3").back();
  const Outcome back = RunScript("settle\ndrag " + card +
                                 " nowhere\nsettle\ndump\npress\nbutton newgame\n"
                                 "settle\ndump\n");
  ASSERT_EQ(back.status, 0) << back.error;
  ASSERT_EQ(back.dumps.size(), 2u);
  // The whole column is compared, so the card has to return to its old place in the order, and the
  // counters show that a failed drop is neither a move nor a save.
  EXPECT_EQ(CardsIn(back.dumps[0], "Tableau3"), CardsIn(dealt.dumps[0], "Tableau3"));
  EXPECT_EQ(Field(back.dumps[0], "moves"), "0");
  EXPECT_EQ(Field(back.dumps[0], "saves"), "0");
  // A new game shuffles the pool again.
  EXPECT_NE(Between(back.dumps[1], "\"piles\":", "\"zones\":"),
            Between(dealt.dumps[0], "\"piles\":", "\"zones\":"));
}

TEST(ScenarioRunnerTest, AGivenDataFolderKeepsThePlayersStore) {
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / "brindle-sim-store";
  // Clears what an interrupted run may have left. Neither the folder nor the data folder inside it
  // exists after this, so the run has to create both levels before it can store anything.
  std::filesystem::remove_all(folder);
  ScenarioOptions options;
  options.dataDir = (folder / "data").string();
  ASSERT_EQ(RunScript("settle\n", options).status, 0);
  EXPECT_TRUE(std::filesystem::exists(folder / "data" / "brindle.db"));
  std::filesystem::remove_all(folder);
}

}  // namespace
