/*
 * Paints a picture pixel by pixel in memory, saves it as avatar.png in the data folder and hands
 * back its address. A file that is already there is used as it is, so the painting runs only when
 * none is found, and a changed design shows only once the old file is gone.
 */
#include "app/DefaultAvatar.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/sdl/PictureFile.h"

namespace {

constexpr int kSide = 256;

// A deep green disc lit from the top, with a gold heart in the middle.
platform::Sprite Paint() {
  platform::Sprite picture;
  picture.name = "avatar";
  picture.width = picture.height = kSide;
  picture.pixels.reserve(kSide * kSide);
  for (int row = 0; row < kSide; ++row) {
    for (int col = 0; col < kSide; ++col) {
      const float x = (static_cast<float>(col) + 0.5f) / kSide * 2 - 1;
      // Row 0 is the top of the picture while y points up, hence the flip; light then runs from
      // about 0 at the bottom to 1 at the top.
      const float y = 1 - (static_cast<float>(row) + 0.5f) / kSide * 2;
      const float light = 0.5f + 0.5f * y;
      float r = 0.05f + 0.08f * light, g = 0.25f + 0.2f * light, b = 0.15f + 0.1f * light;
      const float hx = x / 0.55f, hy = (y + 0.1f) / 0.55f;
      // The implicit heart curve (x² + y² - 1)³ - x²y³, zero or less inside; at the heart's own
      // centre it is -1.
      const float heart = std::pow(hx * hx + hy * hy - 1, 3.0f) - hx * hx * hy * hy * hy;
      if (heart <= 0) {
        r = 1;
        g = 0.86f;
        b = 0.45f;
      }
      // Round, so the frame around it shows no corners.
      const float edge = std::clamp((1 - std::hypot(x, y)) * kSide / 2, 0.0f, 1.0f);
      // The edge is the distance to the rim in pixels, cut to 0 to 1, so only the last pixel
      // fades: half a pixel inside the rim gives an alpha of 0.5.
      picture.pixels.push_back(platform::Color{r, g, b, edge}.Argb());
    }
  }
  return picture;
}

}  // namespace

std::string DefaultAvatarUrl(const std::string& dataDir) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path path = fs::absolute(fs::path(dataDir) / "avatar.png", error);
  if (error)
    return "";
  // An error here is left to the save below, which reports why no file could be written.
  if (!fs::exists(path, error)) {
    fs::create_directories(path.parent_path(), error);
    std::string why;
    if (!platform::SavePicture(Paint(), path.string(), why)) {
      platform::Log::Warning("The player's picture could not be written to " + path.string() +
                             " (" + why + ")");
      return "";
    }
  }
  return "file://" + path.string();
}
