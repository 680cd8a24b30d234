/*
 * Checks that a font folder named in the environment is searched first, face by face, with the
 * system copy as the fallback.
 */
#include "platform/FontFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(FontFileTest, OverrideDirectoryWinsOnlyForTheFaceItHolds) {
  const std::string debianBold = FindFontFile(true);
  ASSERT_FALSE(debianBold.empty()) << "fonts-dejavu-core is needed for this test";
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("brindle-font-" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::copy_file(debianBold, dir / "DejaVuSans-Bold.ttf", fs::copy_options::overwrite_existing);
  setenv("BRINDLE_FONT_DIR", dir.c_str(), 1);

  EXPECT_EQ(FindFontFile(true), (dir / "DejaVuSans-Bold.ttf").string());
  // The regular face is not in the override, so the Debian copy is used.
  EXPECT_EQ(FindFontFile(false), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

  // The variable belongs to the whole process, so later tests would still see it.
  unsetenv("BRINDLE_FONT_DIR");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace platform
