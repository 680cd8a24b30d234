#include "app/Recording.h"

#include <charconv>

bool Recording::Open(const std::string& path, std::uint64_t seed, platform::Vec2 screen,
                     std::string& error) {
  file_.open(path, std::ios::out | std::ios::trunc);
  if (!file_) {
    error = "cannot write the recording '" + path + "'";
    return false;
  }
  file_ << "seed " << seed << '\n'
        << "size " << static_cast<int>(screen.x) << 'x' << static_cast<int>(screen.y) << '\n';
  return true;
}

void Recording::EndFrame(double delta) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, delta);
  file_ << "step " << std::string_view(text, result.ptr - text) << '\n';
  // A game that ends without a goodbye still leaves every frame it played.
  file_.flush();
}
