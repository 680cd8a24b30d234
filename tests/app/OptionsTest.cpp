#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

TEST(OptionsTest, TheWindowsFlagsAreReadAndWhatCannotGoTogetherIsRefused) {
  const ParsedOptions fine =
      ParseOptions({"--seed", "18446744073709551615", "--record", "game.script", "--dump-on-exit",
                    "state.json", "--data-dir", "/tmp/b"});
  ASSERT_TRUE(fine.options) << fine.message;
  EXPECT_EQ(fine.options->seed, 18446744073709551615u);
  EXPECT_EQ(fine.options->record, "game.script");
  EXPECT_EQ(fine.options->dumpOnExit, "state.json");
  EXPECT_FALSE(ParseOptions({}).options->seed) << "no seed: a new deal each start";

  const struct {
    std::vector<std::string> args;
    const char* message;
  } refused[] = {
      {{"--seed", "-1"}, "--seed takes a whole number"},
      {{"--seed"}, "needs a value"},
      {{"--script", "a.script"}, "--script goes with --screenshot"},
      {{"--screenshot", "a.png", "--script", "a.script", "--frames", "3"}, "exclude each other"},
      {{"--screenshot", "a.png", "--record", "g.script"}, "go with the window"},
      {{"--screenshot", "a.script", "--script", "a.script"}, "would overwrite the script"},
      {{"--screenshot", "a.png", "--script", testing::TempDir()}, "is a folder, not a file"},
      {{"--dump-on-exit", "/nonexistent-brindle/state.json"},
       "--dump-on-exit: the folder '/nonexistent-brindle' does not exist"},
      {{"--dump-on-exit", testing::TempDir() + "nonexistent/state.json"}, "does not exist"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.message);
    const ParsedOptions parsed = ParseOptions(r.args);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_NE(parsed.message.find(r.message), std::string::npos) << parsed.message;
  }
}

}  // namespace
