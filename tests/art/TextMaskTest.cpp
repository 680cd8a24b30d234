#include "art/TextMask.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/FontFile.h"
#include "platform/Log.h"

namespace art {
namespace {

using platform::FindFontFile;
using platform::LogCapture;

TEST(TextMaskTest, UnreadableFontLogsOnceAndRendersNothing) {
  const auto bogus = std::filesystem::temp_directory_path() /
                     ("brindle-not-a-font-" + std::to_string(getpid()) + ".ttf");
  std::FILE* f = std::fopen(bogus.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("not a font", f);
  std::fclose(f);

  LogCapture log;
  const TextRasterizer text(bogus.string());
  EXPECT_FALSE(text.IsOpen());
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(text.Render("A").mask.width, 0);
  EXPECT_EQ(Fit(text.Render("A"), 40, 40).width, 0);
  std::filesystem::remove(bogus);
}

TEST(TextMaskTest, SizesTextByItsCapitalsAndSqueezesWideText) {
  const TextRasterizer text(FindFontFile(true));
  ASSERT_TRUE(text.IsOpen());
  const InkBox k = Fit(text.Render("K"), 60, 1000);
  EXPECT_NEAR(k.height, 60, 1);  // flat top and bottom: its ink is the capital height
  EXPECT_NEAR(k.aboveCap, 0, 1);
  const InkBox q = Fit(text.Render("Q"), 60, 1000);
  EXPECT_GT(q.height, 62);   // the tail hangs below the baseline
  EXPECT_GE(q.aboveCap, 0);  // and the bowl overshoots the capital line a little
  const InkBox ten = Fit(text.Render("10"), 60, 50);
  EXPECT_EQ(ten.width, 50);
  EXPECT_NEAR(ten.height, 60, 2.5f);  // the round 0 overshoots a little
  const InkBox j = Fit(text.Render("J", true), 60, 1000);
  EXPECT_FLOAT_EQ(j.height, 60);
  EXPECT_EQ(j.aboveCap, 0);
  // One rendering serves every size, and a stretch widens only.
  const TextInk ink = text.Render("K");
  const InkBox small = Fit(ink, 15, 1000);
  EXPECT_NEAR(small.height, 15, 0.5f);
  EXPECT_NEAR(small.width, k.width / 4, 0.5f);
  const InkBox wide = Fit(ink, 15, 1000, 2);
  EXPECT_EQ(wide.height, small.height);
  EXPECT_FLOAT_EQ(wide.width, 2 * small.width);
}

}  // namespace
}  // namespace art
