/*
 * Checks how the solver's command line becomes options: what is refused, what the defaults are and
 * how a match code stands in for a seed.
 */
#include "app/SolveOptions.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/local/MatchCode.h"

namespace {

TEST(SolveOptionsTest, BadSeedsCodesAndBudgetsAreRefusedWithStatus2AndAReason) {
  // 18446744073709551616 is 2^64, one more than a 64-bit seed can hold. The last two cases join
  // options that are valid alone: a seed with the start of a run, and one line file with two
  // seeds.
  const std::vector<std::vector<std::string>> refused = {
      {"--seed", "abc"},
      {"--seed", "-1"},
      {"--seed", "18446744073709551616"},
      {"--match", "NOPE"},
      {"--match", "ABCD-EFGZ"},
      {"--time", "0"},
      {"--time", "-5"},
      {"--nodes", "0"},
      {"--count", "0"},
      {"--seed", "1", "--from", "2"},
      {"--count", "2", "--line", "out.script"},
  };
  for (const std::vector<std::string>& args : refused) {
    const ParsedSolveOptions parsed = ParseSolveOptions(args);
    std::string line;
    for (const std::string& arg : args)
      line += arg + " ";
    // A refusal leaves the options empty, so a caller must test them before use.
    EXPECT_FALSE(parsed.options) << line;
    EXPECT_EQ(parsed.exitCode, 2) << line;
    EXPECT_NE(parsed.message.find("brindle-solve: "), std::string::npos) << line;
  }
}

TEST(SolveOptionsTest, ASeedACodeOrARunOfSeedsWithTheirBudgets) {
  const ParsedSolveOptions one = ParseSolveOptions({"--seed", "42", "--line", "win.script"});
  ASSERT_TRUE(one.options);
  EXPECT_EQ(one.options->from, 42u);
  EXPECT_EQ(one.options->count, 1u);
  EXPECT_EQ(one.options->lineFile, "win.script");
  // With no budget given, the time is 10 seconds and the nodes are unlimited.
  EXPECT_EQ(one.options->budget.time, std::chrono::milliseconds(10000));
  EXPECT_FALSE(one.options->budget.nodes);

  // The 77 encoded here must come back below as the seed to start from.
  const std::string code = *platform::EncodeMatchCode({77, 120, platform::MatchKind::cash});
  const ParsedSolveOptions match = ParseSolveOptions({"--match", code});
  ASSERT_TRUE(match.options) << match.message;
  EXPECT_EQ(match.options->from, 77u);
  EXPECT_EQ(match.options->matchCode, code);
  // Typed in lower case, the code is still accepted, and the options hold it in the encoder's own
  // spelling.
  std::string typed = code;
  for (char& c : typed)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(ParseSolveOptions({"--match", typed}).options->matchCode, code)
      << "as the platform writes it";

  const ParsedSolveOptions run =
      ParseSolveOptions({"--count", "1000", "--from", "5", "--time", "60000", "--nodes", "9"});
  ASSERT_TRUE(run.options);
  EXPECT_EQ(run.options->from, 5u);
  EXPECT_EQ(run.options->count, 1000u);
  EXPECT_EQ(run.options->budget.time, std::chrono::milliseconds(60000));
  EXPECT_EQ(run.options->budget.nodes, 9);
}

}  // namespace
