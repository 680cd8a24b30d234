#include "platform/sdl/TextMask.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/Log.h"
#include "platform/sdl/FontFile.h"

namespace platform {
namespace {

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
  EXPECT_EQ(text.Render("A", 40, 40).mask.width, 0);
  std::filesystem::remove(bogus);
}

TEST(TextMaskTest, SizesTextByItsCapitalsAndSqueezesWideText) {
  const TextRasterizer text(FindFontFile(true));
  ASSERT_TRUE(text.IsOpen());
  const TextMask k = text.Render("K", 60, 1000);
  EXPECT_NEAR(k.mask.height, 60, 1);  // flat top and bottom: its ink is the capital height
  EXPECT_NEAR(k.aboveCap, 0, 1);
  const TextMask q = text.Render("Q", 60, 1000);
  EXPECT_GT(q.mask.height, 62);  // the tail hangs below the baseline
  EXPECT_GE(q.aboveCap, 0);      // and the bowl overshoots the capital line a little
  const TextMask ten = text.Render("10", 60, 50);
  EXPECT_EQ(ten.mask.width, 50);
  EXPECT_NEAR(ten.mask.height, 60, 2);
  const TextMask j = text.Render("J", 60, 1000, true);
  EXPECT_EQ(j.mask.height, 60);
  EXPECT_EQ(j.aboveCap, 0);
}

}  // namespace
}  // namespace platform
