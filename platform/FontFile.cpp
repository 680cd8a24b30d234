/*
 * Looks for a DejaVu Sans file folder by folder, returning the first match or logging the miss.
 */
#include "platform/FontFile.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/Log.h"

namespace platform {

std::string FindFontFile(bool bold) {
  const std::string file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::vector<std::filesystem::path> dirs;
  if (const char* env = std::getenv("BRINDLE_FONT_DIR"); env != nullptr && *env != '\0') {
    dirs.emplace_back(env);
  }
  dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
  for (const auto& dir : dirs) {
    // With an error code passed, a missing or unreadable folder is a miss, not an exception, and
    // the next one is tried.
    std::error_code ec;
    const auto path = dir / file;
    if (std::filesystem::is_regular_file(path, ec)) {
      return path.string();
    }
  }
  Log::Error("font " + file + " not found (set BRINDLE_FONT_DIR or install fonts-dejavu-core)");
  return {};
}

}  // namespace platform
