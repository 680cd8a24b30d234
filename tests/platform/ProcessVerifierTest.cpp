/*
 * Runs ProcessVerifier against a shell script written to a fresh temporary directory, with one
 * submission for each way the script can end. All four are started before any result is read, then
 * Finished() is polled until every verdict is in or the time runs out. The verdicts are then
 * matched to their cases, and the script's argument log and the work directory are checked.
 */
#include "platform/local/ProcessVerifier.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace platform {
namespace {

namespace fs = std::filesystem;

// The verifier program stood in for by a script that answers as the real one does: 0, 1 with a
// report, 2 with a message; it also keeps the arguments it was given.
TEST(ProcessVerifierTest, EachExitOfTheVerifierBecomesAVerdictWithItsReason) {
  // mkdtemp replaces the X's in place, so the string must be writable and end in them.
  std::string dir = (fs::temp_directory_path() / "brindle-verifier-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const fs::path program = fs::path(dir) / "verify";
  {
    std::ofstream script(program);
    // The second and third arguments are joined to pick a branch: "--claim" and "2" give
    // "--claim2". The fourth score matches no pattern, so the script kills itself and leaves no
    // exit code.
    script << "#!/bin/sh\n"
              "printf '%s\\n' \"$@\" >> \"$(dirname \"$0\")/arguments\"\n"
              "case \"$2$3\" in\n"
              "  --claim1) exit 0 ;;\n"
              "  --claim2) echo '{\"verdict\":\"rejected\",\"reason\":\"it earns 7\"}'; exit 1 ;;\n"
              "  --claim3) echo \"verify: $1: line 4: a step of 0 s\" >&2; exit 2 ;;\n"
              "  *) kill -9 $$ ;;\n"
              "esac\n";
  }
  // The stream is closed by now, so the script is complete on disk; it still needs execute
  // permission.
  fs::permissions(program, fs::perms::owner_all);
  const struct {
    std::int64_t submission;
    const char* score;
    bool verified;
    // For submission 3 the expected reason lacks the "verify: path: " prefix that the script
    // prints.
    const char* reason;
  } cases[] = {{1, "1", true, ""},
               {2, "2", false, "it earns 7"},
               {3, "3", false, "line 4: a step of 0 s"},
               {4, "4; rm -rf /", false, "the verifier stopped without a verdict"}};
  std::vector<VerifiedScore> verdicts;
  {
    ProcessVerifier verifier(program.string(), dir + "/work");
    for (const auto& c : cases)
      verifier.Start(c.submission, "seed 1\nsize 540x960\n", c.score);
    // At most 500 waits of 10 ms, about 5 s, so a lost verdict fails the count below instead of
    // hanging.
    for (int i = 0; i < 500 && verdicts.size() < std::size(cases); ++i) {
      for (VerifiedScore& verdict : verifier.Finished())
        verdicts.push_back(std::move(verdict));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ASSERT_EQ(verdicts.size(), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.submission);
    // Looked up by submission, since separate processes may finish in any order.
    const auto verdict = std::find_if(verdicts.begin(), verdicts.end(),
                                      [&](const auto& v) { return v.submission == c.submission; });
    ASSERT_NE(verdict, verdicts.end());
    EXPECT_EQ(verdict->verified, c.verified);
    EXPECT_EQ(verdict->reason, c.reason);
  }
  // The score reached the program as one argument, never through a shell; the files are gone.
  std::ifstream arguments(fs::path(dir) / "arguments");
  // The script logs one argument per line, so a newline on both sides shows the score arrived
  // unsplit.
  std::string all((std::istreambuf_iterator<char>(arguments)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("\n4; rm -rf /\n"), std::string::npos) << all;
  EXPECT_TRUE(fs::is_empty(fs::path(dir) / "work"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace platform
