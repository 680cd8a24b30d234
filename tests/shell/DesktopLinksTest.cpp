#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/local/DesktopLinks.h"
#include "tests/shell/StandIn.h"

namespace {

TEST(DesktopLinksTest, OnlyWebPagesAndMailAddressesWrittenAsLinksAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  };
  // The scheme is matched without regard to case, and percent escapes pass because they are plain
  // ASCII; a raw space, quote, newline or non-ASCII byte is refused even after a good scheme.
  const Case cases[] = {
      {"https://brindle.example/store", true},
      {"http://brindle.example/a?b=c&d=e#f", true},
      {"HTTPS://Brindle.example/", true},
      {"mailto:player@brindle.example", true},
      {"https://brindle.example/%3B%20rm", true},
      {"https://brindle.example/; rm -rf ~", false},
      {"https://brindle.example/;rm${IFS}-rf", false},
      {"https://brindle.example/$(touch${IFS}pwned)", false},
      {"https://brindle.example/`touch pwned`", false},
      {"https://brindle.example/'quoted'", false},
      {"https://brindle.example/\"quoted\"", false},
      {"https://brindle.example/a|b", false},
      {"https://brindle.example/a\nb", false},
      {"https://brindle.example/caf\xc3\xa9", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://brindle.example/", false},
      {"--help", false},
      {"https://", false},
      {"", false},
  };
  // Refusal returns the reason as text, so an empty string means the link is accepted.
  for (const Case& c : cases)
    EXPECT_EQ(platform::DesktopLinks::Refusal(c.url).empty(), c.opened) << c.url;
}

TEST(DesktopLinksTest, TheOpenerGetsTheLinkAsItsOneArgumentAndAHostileOneNeverReachesIt) {
  StandIn opener("xdg-open");
  platform::DesktopLinks links;
  // This file would appear only if part of a link were run as a command, so its absence at the end
  // shows that none was.
  const std::string marker = (opener.Dir() / "pwned").string();
  platform::LogCapture log;
  for (const std::string& hostile :
       {"https://x.example/;touch " + marker, "https://x.example/$(touch " + marker + ")",
        "https://x.example/`touch " + marker + "`", std::string("javascript:alert(1)")}) {
    EXPECT_FALSE(links.Open(hostile)) << hostile;
  }
  EXPECT_TRUE(links.Open("https://brindle.example/store?ref=share&x=1#top"));
  // The opener runs as a separate process, so its recorded arguments are read only after it has
  // finished.
  links.WaitForOpeners();
  EXPECT_EQ(opener.Args(), "https://brindle.example/store?ref=share&x=1#top\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
  // Four links are refused but three are counted here: the javascript one has no forbidden
  // character and is turned down for its scheme, under another message.
  EXPECT_EQ(log.Count("Fail: the link was not opened: it holds a character that is not part of "
                      "a link"),
            3);
}

TEST(DesktopLinksTest, AMissingOpenerIsSaidAndNothingElseHappens) {
  platform::LogCapture log;
  platform::DesktopLinks links("brindle-no-such-opener");
  EXPECT_FALSE(links.Open("https://brindle.example/"));
  EXPECT_TRUE(
      log.Contains("Fail: cannot start the link opener brindle-no-such-opener: No such "
                   "file or directory"));
}

}  // namespace
