/*
 * Checks how the server option is parsed: which addresses pass, how they are tidied, and which
 * message and exit code a refused one gives.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Options.h"

namespace {

TEST(ServerOptionTest, AServerAddressIsCheckedAtStartAndABadOneStopsTheGameWithStatusTwo) {
  // The slash at the end is dropped from the stored address. Plain http passes here because the
  // host is this machine.
  const ParsedOptions fine = ParseOptions({"--server", "http://127.0.0.1:8470/"});
  ASSERT_TRUE(fine.options) << fine.message;
  EXPECT_EQ(fine.options->server, "http://127.0.0.1:8470");
  EXPECT_EQ(ParseOptions({}).options->server, "") << "the embedded platform unless told";
  EXPECT_TRUE(ParseOptions({"--server", "https://arena.example/brindle"}).options);
  const struct {
    const char* url;
    const char* why;
  } bad[] = {{"ftp://host", "must start with http:// or https://"},
             {"127.0.0.1:8470", "must start with http:// or https://"},
             {"http://", "is not an address"},
             {"http://localhost:99999", "is not an address"},
             {"https://host/?x=1", "no user, query or fragment"},
             {"http://192.168.1.9:8470", "a server on another machine is reached by https://"}};
  // Matching a part of the message leaves the rest of its wording free to change.
  for (const auto& c : bad) {
    SCOPED_TRACE(c.url);
    const ParsedOptions parsed = ParseOptions({"--server", c.url});
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_NE(parsed.message.find(c.why), std::string::npos) << parsed.message;
  }
  // A valid address is still refused together with a seed.
  EXPECT_FALSE(ParseOptions({"--server", "http://localhost", "--seed", "3"}).options)
      << "the server deals its own matches";
}

}  // namespace
