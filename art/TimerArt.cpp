#include "art/TimerArt.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "art/PixelCanvas.h"
#include "art/TextMask.h"
#include "art/VectorPath.h"
#include "platform/FontFile.h"

using platform::Sprite;
using platform::SpriteRef;

namespace art {
namespace {

// One line of a picture's text: its capital height and the height of its capital line from the
// top, in design units, and the widest it may be before it is made smaller.
struct Line {
  std::string text;
  float cap;
  float top;
  float maxWidth;
  Rgba ink;
};

struct Plate {
  Rgba top;  // the fill shades from this at the top to `bottom`
  Rgba bottom;
  Rgba rim;
};

// Where the plate lies in its picture, in design units; the rest is room for the shadow.
struct Box {
  float x0;
  float y0;
  float x1;
  float y1;
  float radius;
};

constexpr float kRimWidth = 6;
constexpr float kShadowDrop = 12;
constexpr float kShadowSoftness = 22;
constexpr float kShadowAlpha = 0.55f;
// The text's own shadow, which lifts it off the plate.
constexpr float kTextDrop = 4;
constexpr Rgba kTextShadow{0, 0, 0, 0.45f};

constexpr Box kBadge{32, 20, kTimerBadgeWidth - 32.0f, kTimerBadgeHeight - 40.0f, 56};
constexpr float kDiscRadius = 124;
constexpr float kDiscCentre = kCountdownArtSize / 2.0f;
constexpr Box kDisc{kDiscCentre - kDiscRadius, kDiscCentre - kDiscRadius - 8,
                    kDiscCentre + kDiscRadius, kDiscCentre + kDiscRadius - 8, kDiscRadius};

constexpr Rgba kDarkTop = Rgba::FromArgb(0xFF2C323B);
constexpr Rgba kDarkBottom = Rgba::FromArgb(0xFF12151A);
constexpr Rgba kAmber = Rgba::FromArgb(0xFFFFBE3B);
constexpr Rgba kEmber = Rgba::FromArgb(0xFFFF6A3D);
constexpr Rgba kRed = Rgba::FromArgb(0xFFFF4338);
constexpr Rgba kCaption{1, 1, 1, 0.82f};

// Signed distance to the rounded rectangle; negative inside.
float Distance(const Box& box, float x, float y) {
  const float cx = (box.x0 + box.x1) / 2;
  const float cy = (box.y0 + box.y1) / 2;
  const float qx = std::abs(x - cx) - (box.x1 - box.x0) / 2 + box.radius;
  const float qy = std::abs(y - cy) - (box.y1 - box.y0) / 2 + box.radius;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - box.radius;
}

VectorPath Outline(const Box& box, float inset) {
  VectorPath path;
  path.AddRoundedRect(box.x0 + inset, box.y0 + inset, box.x1 - inset, box.y1 - inset,
                      box.radius - inset);
  return path;
}

// The font is opened, the lines rendered and the font closed on the first paint of a picture,
// on whichever thread paints it; the rasteriser is kept to one thread at a time, as several
// pictures may be painted at once.
class Lines {
 public:
  Lines(std::string fontPath, std::vector<Line> lines)
      : fontPath_(std::move(fontPath)), lines_(std::move(lines)) {}

  const std::vector<Line>& Get() const { return lines_; }
  const std::vector<TextInk>& Inks() {
    std::call_once(rendered_, [this] {
      static std::mutex rasterising;
      const std::lock_guard<std::mutex> lock(rasterising);
      const TextRasterizer bold(fontPath_);
      for (const Line& line : lines_)
        inks_.push_back(bold.Render(line.text));
    });
    return inks_;
  }

 private:
  std::string fontPath_;
  std::vector<Line> lines_;
  std::once_flag rendered_;
  std::vector<TextInk> inks_;
};

void DrawLine(PixelCanvas& canvas, float designWidth, const Line& line, const TextInk& ink) {
  if (ink.mask.width == 0 || ink.capHeight <= 0)
    return;
  const float sx = canvas.ScaleX();
  const float sy = canvas.ScaleY();
  // A line too wide for its place is made smaller as a whole, not squeezed, and stays centred on
  // its capitals.
  const float natural = static_cast<float>(ink.mask.width) / ink.capHeight * line.cap;
  const float cap = line.cap * std::min(1.0f, line.maxWidth / natural);
  const float perRow = cap * sy / ink.capHeight;  // pixels per row of the mask
  const float width = static_cast<float>(ink.mask.width) * perRow * sx / sy;
  const float height = static_cast<float>(ink.mask.height) * perRow;
  const float x = (designWidth * sx - width) / 2;
  const float y = (line.top + (line.cap - cap) / 2) * sy - ink.aboveCap * perRow;
  canvas.Stamp(ink.mask, x, y + kTextDrop * sy, width, height, kTextShadow);
  canvas.Stamp(ink.mask, x, y, width, height, line.ink);
}

PixelCanvas Draw(int width, int height, float designWidth, float designHeight, const Box& box,
                 const Plate& plate, Lines& lines) {
  PixelCanvas canvas(width, height, static_cast<float>(width) / designWidth,
                     static_cast<float>(height) / designHeight);
  VectorPath everywhere;
  everywhere.AddPolygon({{0, 0}, {designWidth, 0}, {designWidth, designHeight}, {0, designHeight}});
  const Box shadow{box.x0, box.y0 + kShadowDrop, box.x1, box.y1 + kShadowDrop, box.radius};
  canvas.Fill(everywhere, [&shadow](float x, float y) {
    const float t = std::clamp(0.5f - Distance(shadow, x, y) / kShadowSoftness, 0.0f, 1.0f);
    return Rgba{0, 0, 0, kShadowAlpha * t * t * (3 - 2 * t)};
  });
  canvas.Fill(Outline(box, 0), [&box, &plate](float, float y) {
    return Mix(plate.top, plate.bottom, std::clamp((y - box.y0) / (box.y1 - box.y0), 0.0f, 1.0f));
  });
  VectorPath rim = Outline(box, 0);
  rim.AddRoundedRect(box.x0 + kRimWidth, box.y0 + kRimWidth, box.x1 - kRimWidth, box.y1 - kRimWidth,
                     box.radius - kRimWidth, true);
  canvas.Fill(rim, plate.rim);
  // A thin light line inside the rim's top edge, as if the plate caught the light.
  VectorPath gloss = Outline(box, kRimWidth);
  gloss.AddRoundedRect(box.x0 + kRimWidth, box.y0 + kRimWidth + 2, box.x1 - kRimWidth,
                       box.y1 - kRimWidth, box.radius - kRimWidth, true);
  canvas.Fill(gloss, Rgba{1, 1, 1, 0.16f});
  const std::vector<TextInk>& inks = lines.Inks();
  for (std::size_t i = 0; i < inks.size(); ++i)
    DrawLine(canvas, designWidth, lines.Get()[i], inks[i]);
  return canvas;
}

SpriteRef Picture(std::string name, int width, int height, const Box& box, Plate plate,
                  std::shared_ptr<Lines> lines) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->width = width;
  sprite->height = height;
  sprite->paint = [width, height, box, plate, lines = std::move(lines)](int w, int h) {
    return Draw(w, h, static_cast<float>(width), static_cast<float>(height), box, plate, *lines)
        .ToArgb();
  };
  return sprite;
}

// A warning: the time left in large figures over what they count.
SpriteRef Badge(const std::string& fontPath, std::string name, std::string figures,
                std::string caption, Rgba accent) {
  constexpr float kWidth = kBadge.x1 - kBadge.x0 - 120;
  auto lines = std::make_shared<Lines>(
      fontPath, std::vector<Line>{{std::move(figures), 100, 52, kWidth, accent},
                                  {std::move(caption), 24, 176, kWidth, kCaption}});
  return Picture(std::move(name), kTimerBadgeWidth, kTimerBadgeHeight, kBadge,
                 {kDarkTop, kDarkBottom, accent}, std::move(lines));
}

}  // namespace

std::vector<SpriteRef> GenerateTimerArt() {
  const std::string fontPath = platform::FindFontFile(true);
  std::vector<SpriteRef> sprites;
  sprites.push_back(Badge(fontPath, "Timer/threemin", "3:00", "MINUTES LEFT", kAmber));
  sprites.push_back(Badge(fontPath, "Timer/twomin", "2:00", "MINUTES LEFT", kAmber));
  sprites.push_back(Badge(fontPath, "Timer/onemin", "1:00", "MINUTE LEFT", kAmber));
  sprites.push_back(Badge(fontPath, "Timer/thirtysec", "0:30", "SECONDS LEFT", kEmber));

  const Line timeUp{"TIME UP", 96, 72, kBadge.x1 - kBadge.x0 - 100, {1, 1, 1, 1}};
  sprites.push_back(
      Picture("Timer/timeup", kTimerBadgeWidth, kTimerBadgeHeight, kBadge,
              {Rgba::FromArgb(0xFFD62A30), Rgba::FromArgb(0xFF86101A), Rgba::FromArgb(0xFFFFD9CF)},
              std::make_shared<Lines>(fontPath, std::vector<Line>{timeUp})));

  // The rim warms from amber at ten to red at one.
  for (int second = 1; second <= 10; ++second) {
    const Rgba rim = Mix(kRed, kAmber, static_cast<float>(second - 1) / 9);
    const Line figures{std::to_string(second),
                       120,
                       kDisc.y0 + kDiscRadius - 60,
                       2 * kDiscRadius - 60,
                       {1, 1, 1, 1}};
    sprites.push_back(Picture("Timer/countdown" + std::to_string(second), kCountdownArtSize,
                              kCountdownArtSize, kDisc, {kDarkTop, kDarkBottom, rim},
                              std::make_shared<Lines>(fontPath, std::vector<Line>{figures})));
  }
  return sprites;
}

}  // namespace art
