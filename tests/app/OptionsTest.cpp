/*
 * Checks how the window's program and the simulator turn a list of arguments into options, an exit
 * code and a message. A parse either yields options or leaves them empty with a text to print; the
 * exit code then tells help and version, 0, from a refusal, 2. Arguments go in without the
 * program's name in front. Tables hold the refused command lines, and one template checks them for
 * both programs, since the two result types share the members it reads.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/SimOptions.h"
#include "app/Version.h"

namespace {

// Both programs refuse a command line the same way: their name, the reason, where to look.
template <class Parsed>
void ExpectRefused(const std::string& program, const Parsed& parsed, const std::string& reason) {
  EXPECT_FALSE(parsed.options);
  EXPECT_EQ(parsed.exitCode, 2);
  // Start and end are fixed, the closing newline included, while the reason may stand anywhere
  // between them, so a table row can give just the telling part of a message.
  EXPECT_TRUE(parsed.message.starts_with(program + ": ")) << parsed.message;
  EXPECT_TRUE(parsed.message.ends_with("\nTry '" + program + " --help'.\n")) << parsed.message;
  EXPECT_NE(parsed.message.find(reason), std::string::npos) << parsed.message;
}

TEST(OptionsTest, TheWindowsFlagsAreReadAndWhatCannotGoTogetherIsRefused) {
  // The seed is 2^64 - 1, the largest an unsigned 64-bit number holds: reading it through a signed
  // or narrower type would change it.
  const ParsedOptions fine =
      ParseOptions({"--seed", "18446744073709551615", "--record", "game.script", "--dump-on-exit",
                    "state.json", "--data-dir", "/tmp/b", "--fps", "30"});
  ASSERT_TRUE(fine.options) << fine.message;
  EXPECT_EQ(fine.options->seed, 18446744073709551615u);
  EXPECT_EQ(fine.options->record, "game.script");
  EXPECT_EQ(fine.options->dumpOnExit, "state.json");
  EXPECT_EQ(fine.options->dataDir, "/tmp/b");
  EXPECT_EQ(fine.options->fps, 30);
  // --frames passes here only because --screenshot stands beside it; alone it is refused in the
  // table below.
  const ParsedOptions shot = ParseOptions({"--screenshot", "a.png", "--frames", "120"});
  ASSERT_TRUE(shot.options) << shot.message;
  EXPECT_EQ(shot.options->frames, 120);
  // With no flags frames still reads 1, though no screenshot is asked for: the rule that --frames
  // needs --screenshot goes by the flag being given, not by the field's value.
  const ParsedOptions defaults = ParseOptions({});
  ASSERT_TRUE(defaults.options) << defaults.message;
  EXPECT_FALSE(defaults.options->seed) << "no seed: a new deal each start";
  EXPECT_EQ(defaults.options->fps, 60);
  EXPECT_EQ(defaults.options->frames, 1);
  EXPECT_EQ(defaults.options->dataDir, DefaultDataDir());
  EXPECT_FALSE(defaults.options->verbose) << "the terminal hears warnings and errors only";
  EXPECT_TRUE(ParseOptions({"--verbose"}).options->verbose);

  // The rows cover bad numbers, flags that need or exclude one another, and paths. The path rows
  // show that parsing looks at the disk: a folder given as a script, or a dump into a missing
  // folder, is refused before a game could start.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } refused[] = {
      {{"--seed", "-1"}, "--seed: '-1' is not a whole number of 0 or more"},
      {{"--seed"}, "--seed:"},
      {{"--fps", "1001"}, "--fps: '1001' is not a whole number from 1 to 1000"},
      {{"--screenshot", "a.png", "--frames", "0"}, "--frames: '0' is not a whole number"},
      {{"--bogus"}, "--bogus"},
      {{"--frames", "3"}, "--frames requires --screenshot"},
      {{"--script", "a.script"}, "--script requires --screenshot"},
      {{"--screenshot", "a.png", "--script", "a.script", "--frames", "3"}, "excludes"},
      {{"--screenshot", "a.png", "--record", "g.script"}, "--record excludes --screenshot"},
      {{"--screenshot", "a.png", "--dump-on-exit", "s.json"}, "excludes --screenshot"},
      {{"--screenshot", "a.script", "--script", "a.script"}, "would overwrite the script"},
      {{"--screenshot", "a.png", "--script", testing::TempDir()}, "is a folder, not a file"},
      {{"--dump-on-exit", "/nonexistent-brindle/state.json"},
       "--dump-on-exit: the folder '/nonexistent-brindle' does not exist"},
      {{"--dump-on-exit", testing::TempDir() + "nonexistent/state.json"}, "does not exist"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.message);
    ExpectRefused("brindle", ParseOptions(r.args), r.message);
  }
}

TEST(OptionsTest, HelpAndVersionExitWithZero) {
  const ParsedOptions help = ParseOptions({"--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitCode, 0);
  // Most entries pair the flag with its value's placeholder, so a flag that is renamed, or whose
  // value is described otherwise, fails here by name.
  for (const char* flag :
       {"--data-dir DIR", "--fps N", "--seed N", "--record FILE", "--dump-on-exit FILE",
        "--screenshot FILE", "--frames N", "--script FILE", "Keys: Space draws"})
    EXPECT_NE(help.message.find(flag), std::string::npos) << flag;
  EXPECT_EQ(ParseOptions({"-h"}).exitCode, 0);

  const ParsedOptions version = ParseOptions({"--version"});
  EXPECT_FALSE(version.options);
  EXPECT_EQ(version.exitCode, 0);
  // The whole text is compared, and the number comes from the constant, so a new version needs no
  // change here.
  EXPECT_EQ(version.message, std::string("brindle ") + kBrindleVersion + "\n");

  const ParsedSimOptions simHelp = ParseSimOptions({"--help"});
  EXPECT_FALSE(simHelp.options);
  EXPECT_EQ(simHelp.exitCode, 0);
  for (const char* flag :
       {"[SCRIPT]", "--seed N", "--random-zero", "--fps F", "--size WxH", "--data-dir DIR"})
    EXPECT_NE(simHelp.message.find(flag), std::string::npos) << flag;
}

TEST(SimOptionsTest, TheCommandLineSetsTheRunAndRefusesWhatItCannotUse) {
  // play.txt has no flag before it: it is the script, the one argument taken by position. A second
  // such argument is refused, as the a.txt b.txt row below shows.
  const ParsedSimOptions fine = ParseSimOptions(
      {"--seed", "42", "--fps", "30", "--size", "720x1280", "--data-dir", "/tmp/x", "play.txt"});
  ASSERT_TRUE(fine.options) << fine.message;
  EXPECT_EQ(fine.options->scenario.seed, 42u);
  EXPECT_EQ(fine.options->scenario.fps, 30);
  EXPECT_EQ(fine.options->scenario.width, 720);
  EXPECT_EQ(fine.options->scenario.height, 1280);
  EXPECT_EQ(fine.options->scenario.dataDir, "/tmp/x");
  EXPECT_EQ(fine.options->script, "play.txt");

  // One match code fills three fields: seed 14, a length of 120 and no cash. It is written in
  // lower case with a space, and P4RX-96C4 in the refused rows differs only in its last character,
  // so letter case and separator do not matter but every character does.
  const ParsedSimOptions match =
      ParseSimOptions({"--match", "p4rx 96c3", "--date", "2026-02-28 23:59:59"});
  ASSERT_TRUE(match.options) << match.message;
  EXPECT_EQ(match.options->scenario.seed, 14u);
  EXPECT_EQ(match.options->scenario.matchLength, 120);
  EXPECT_FALSE(match.options->scenario.cash);
  EXPECT_EQ(match.options->scenario.date.ToString(), "2026-02-28 23:59:59");

  const ParsedSimOptions zero = ParseSimOptions({"--random-zero"});
  ASSERT_TRUE(zero.options) << zero.message;
  EXPECT_TRUE(zero.options->scenario.randomZero);

  // Without a seed the simulator takes 1, where the window's program leaves the seed empty, so a
  // bare simulator run deals the same cards each time.
  const ParsedSimOptions defaults = ParseSimOptions({});
  ASSERT_TRUE(defaults.options);
  EXPECT_EQ(defaults.options->scenario.seed, 1u);
  EXPECT_FALSE(defaults.options->scenario.randomZero);
  EXPECT_EQ(defaults.options->scenario.fps, 60);
  EXPECT_EQ(defaults.options->scenario.width, 1080);
  EXPECT_EQ(defaults.options->scenario.height, 1920);
  EXPECT_EQ(defaults.options->scenario.dataDir, "");
  EXPECT_EQ(defaults.options->script, "");

  // Limits are tried one step outside: 0 frames a second, and a side of 16385 where 16384 is the
  // most. 10x10x shows that text left over after a valid size spoils it. P4RX-96C counts as 7
  // characters, the dash left out, and --frames belongs to the window's program alone.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } refused[] = {
      {{"--seed"}, "--seed:"},
      {{"--seed", "-3"}, "--seed: '-3' is not a whole number of 0 or more"},
      {{"--seed", "1", "--random-zero"}, "--seed excludes --random-zero"},
      {{"--fps", "0"}, "--fps: '0' is not a whole number from 1 to 1000"},
      {{"--fps", "sixty"}, "'sixty'"},
      {{"--size", "1080"}, "--size: '1080' is not WIDTHxHEIGHT in pixels, each 1 to 16384"},
      {{"--size", "0x100"}, "'0x100'"},
      {{"--size", "100x16385"}, "'100x16385'"},
      {{"--size", "10x10x"}, "'10x10x'"},
      {{"--size", "x10"}, "'x10'"},
      {{"--data-dir", ""}, "--data-dir: needs a folder"},
      {{"--match", "P4RX-96C4"}, "--match: this match code does not check out"},
      {{"--match", "P4RX-96C"}, "--match: a match code has 8 characters, not 7"},
      {{"--match-length", "0"}, "--match-length"},
      {{"--date", "2026-02-30 10:00:00"}, "--date: '2026-02-30 10:00:00' is not a date and time"},
      {{"--frames", "3"}, "--frames"},
      {{"a.txt", "b.txt"}, "b.txt"},
      {{testing::TempDir()}, "is a folder, not a file"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.message);
    ExpectRefused("brindle-sim", ParseSimOptions(r.args), r.message);
  }
}

// Whole numbers are decimal digits alone, whichever program reads them: CLI11 by itself would
// take a leading 0 for octal and a sign, hex or spaces besides; a repeated flag keeps its last
// value.
TEST(SimOptionsTest, WholeNumbersAreDigitsOnlyAndTheLastOfARepeatedFlagCounts) {
  // Read as octal, 010 would be 8 and 060 would be 48, so 10 and 60 prove the decimal reading. The
  // second row gives no --fps and expects the default of 60 from both programs.
  const struct {
    std::vector<std::string> args;
    std::uint64_t seed;
    int fps;
  } read[] = {
      {{"--seed", "010", "--fps", "060"}, 10, 60},
      {{"--seed", "18446744073709551615"}, 18446744073709551615u, 60},
      {{"--fps", "30", "--fps", "40", "--seed", "3", "--seed", "4"}, 4, 40},
  };
  for (const auto& r : read) {
    // The value of the first flag differs from row to row, so it is enough to name the row.
    SCOPED_TRACE(r.args[1]);
    const ParsedSimOptions sim = ParseSimOptions(r.args);
    ASSERT_TRUE(sim.options) << sim.message;
    EXPECT_EQ(sim.options->scenario.seed, r.seed);
    EXPECT_EQ(sim.options->scenario.fps, r.fps);
    const ParsedOptions window = ParseOptions(r.args);
    ASSERT_TRUE(window.options) << window.message;
    EXPECT_EQ(window.options->seed, r.seed);
    EXPECT_EQ(window.options->fps, r.fps);
  }
  // The sides of a size follow the same rule: 0540 in octal would be 352, and 0960 is no octal
  // number at all.
  const ParsedSimOptions size = ParseSimOptions({"--size", "0540x0960"});
  ASSERT_TRUE(size.options) << size.message;
  EXPECT_EQ(size.options->scenario.width, 540);
  EXPECT_EQ(size.options->scenario.height, 960);

  // 18446744073709551616 is 2^64, one past the largest seed, and must be refused rather than wrap
  // round to 0. Each text goes to the seed of one program and the frame rate of the other, so both
  // kinds of number are tried.
  for (const char* text : {"+5", " 5", "5 ", "0x10", "1e3", "18446744073709551616", ""}) {
    SCOPED_TRACE(text);
    ExpectRefused("brindle-sim", ParseSimOptions({"--seed", text}), "is not a whole number");
    ExpectRefused("brindle", ParseOptions({"--fps", text}), "is not a whole number");
  }
  EXPECT_FALSE(ParseSimOptions({"--size", "540x960", "--size", "540x0"}).options)
      << "every --size is checked, not only the last";
}

}  // namespace
