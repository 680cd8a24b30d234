/*
 * Checks how the font file is found and how text is drawn from it into masks. The lookup tests
 * work with a directory named by an environment variable, which takes precedence over the system's
 * DejaVu fonts. The drawing tests measure the masks, so they need those fonts installed.
 */
#include "platform/sdl/FontFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Log.h"
#include "platform/sdl/TextMask.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class FontFileTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brindle-font-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  // The variable belongs to the whole process; left set, it would point later lookups at a deleted
  // directory.
  void TearDown() override {
    ::unsetenv("BRINDLE_FONT_DIR");
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(FontFileTest, OverrideDirectoryWinsOnlyForTheFaceItHolds) {
  // Looked up before the override is set, so this is the installed bold face, which is then copied
  // into the override directory.
  const std::string debianBold = FindFontFile(true);
  ASSERT_FALSE(debianBold.empty()) << "fonts-dejavu-core is needed for this test";
  fs::copy_file(debianBold, dir_ / "DejaVuSans-Bold.ttf");
  ::setenv("BRINDLE_FONT_DIR", dir_.c_str(), 1);

  EXPECT_EQ(FindFontFile(true), (dir_ / "DejaVuSans-Bold.ttf").string());
  // The regular face is not in the override, so the Debian copy is used.
  EXPECT_EQ(FindFontFile(false), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

TEST_F(FontFileTest, UnreadableFontLogsAndRendersNothing) {
  fs::path bogus = dir_ / "DejaVuSans-Bold.ttf";
  std::FILE* f = std::fopen(bogus.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("not a font", f);
  std::fclose(f);

  // The capture has to exist before the rasterizer, whose constructor writes the line counted
  // below.
  LogCapture log;
  const TextRasterizer text(bogus.string());
  EXPECT_FALSE(text.IsOpen());
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(text.Render("A", 40, 40).mask.width, 0);
}

TEST(TextRasterizerTest, SizesTextByItsCapitalsAndSqueezesWideText) {
  const TextRasterizer text(FindFontFile(true));
  ASSERT_TRUE(text.IsOpen());
  const TextMask k = text.Render("K", 60, 1000);
  EXPECT_NEAR(k.mask.height, 60, 1);  // flat top and bottom: its ink is the capital height
  EXPECT_NEAR(k.aboveCap, 0, 1);
  const TextMask q = text.Render("Q", 60, 1000);
  EXPECT_GT(q.mask.height, 62);  // the tail hangs below the baseline
  // "10" is wider than 50 at this size, so it is squeezed sideways to exactly 50 while its height
  // stays about 60.
  const TextMask ten = text.Render("10", 60, 50);
  EXPECT_EQ(ten.mask.width, 50);
  EXPECT_NEAR(ten.mask.height, 60, 2);
  // With the last argument true the ink itself is fitted to the capital height: exactly 60 high
  // and starting at the top, with no tolerance needed.
  const TextMask j = text.Render("J", 60, 1000, true);
  EXPECT_EQ(j.mask.height, 60);
  EXPECT_EQ(j.aboveCap, 0);
}

}  // namespace
}  // namespace platform
