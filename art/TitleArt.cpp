/*
 * Draws the title screen's wordmark, ribbon and crown, and wraps them and the card fan as sprites
 * added after the menu chrome. Each of these four paints through its own Master, which draws one
 * enlarged canvas on the first paint and afterwards resamples the kept pixels. The pictures with
 * text share one Inks, so the fonts are opened and the words rendered at most once, inside
 * whichever first paint asks for them. Drawing code works in design units, and the canvas scale
 * turns those into pixels.
 */
#include "art/TitleArt.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

#include "art/CardFace.h"
#include "art/CardFan.h"
#include "art/Gilding.h"
#include "art/MenuChrome.h"
#include "art/PixelCanvas.h"
#include "art/Resample.h"
#include "art/TextMask.h"
#include "platform/FontFile.h"
#include "platform/Log.h"

using platform::Sprite;
using platform::SpriteRef;

namespace art {
namespace {

// How much finer than its design size a picture is drawn once, so that it stays sharp on the
// largest screens it is resampled for.
constexpr float kMasterScale = 1.5f;

constexpr int kTitleWidth = 1000;
constexpr int kTitleHeight = 340;
constexpr int kRibbonWidth = 820;
constexpr int kRibbonHeight = 130;
constexpr int kCrownWidth = 300;
constexpr int kCrownHeight = 230;

// Every text of the title screen, rendered on the first paint that needs one, on whichever
// thread paints it, and kept: the wordmark in the serif's bold, the ribbon's words and the
// cards' indexes in the sans's bold.
class Inks {
 public:
  Inks(std::string serif, std::string sans) : serif_(std::move(serif)), sans_(std::move(sans)) {}

  const TextInk& Wordmark() { return Get().wordmark; }
  const TextInk& Ribbon() { return Get().ribbon; }
  const FaceGlyphs& Faces() { return Get().faces; }

 private:
  struct Rendered {
    TextInk wordmark;
    TextInk ribbon;
    FaceGlyphs faces;
  };
  const Rendered& Get() {
    // Paints on other threads wait here until `text_` is complete. It is not written again, so the
    // references handed out stay valid for as long as the Inks lives. Both rasterisers are local,
    // which closes the fonts as soon as the text is rendered.
    std::call_once(rendered_, [this] {
      const TextRasterizer serif(serif_);
      const TextRasterizer sans(sans_);
      // This is only logged: Render on a font that is not open returns empty ink, and the plain
      // shapes are still painted.
      if (!serif.IsOpen() || !sans.IsOpen())
        platform::Log::Error("the title art is painted without its text: a font did not open");
      text_.wordmark = serif.Render("Brindle", true);
      text_.ribbon = sans.Render("KLONDIKE TOURNAMENT", true);
      text_.faces = RenderFaceGlyphs(sans);
    });
    return text_;
  }

  std::string serif_;
  std::string sans_;
  std::once_flag rendered_;
  Rendered text_;
};

// A picture drawn once at kMasterScale times its design size, on its first paint, and resampled
// to whatever size it is asked for after that.
class Master {
 public:
  using Draw = std::function<PixelCanvas(int width, int height)>;
  // The master's size depends on the design size alone: 820 x 130 gives 1230 x 195, whatever size
  // is painted first.
  Master(int width, int height, Draw draw)
      : width_(static_cast<int>(std::lround(static_cast<float>(width) * kMasterScale))),
        height_(static_cast<int>(std::lround(static_cast<float>(height) * kMasterScale))),
        draw_(std::move(draw)) {}

  std::vector<std::uint32_t> Paint(int width, int height) {
    // The first caller draws at master size, not at the size it asked for, and concurrent callers
    // wait for it. After that `pixels_` stays unchanged, so the resampling takes no lock.
    std::call_once(drawn_, [this] { pixels_ = draw_(width_, height_).ToArgb(); });
    return Resample(pixels_, width_, height_, width, height);
  }

 private:
  int width_;
  int height_;
  Draw draw_;
  std::once_flag drawn_;
  std::vector<std::uint32_t> pixels_;
};

SpriteRef Mastered(std::string name, int width, int height, Master::Draw draw) {
  // The paint function holds the master by shared pointer, because std::function needs a copyable
  // callable and a once_flag cannot be copied. Copies of the function therefore share one set of
  // drawn pixels.
  auto master = std::make_shared<Master>(width, height, std::move(draw));
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->width = width;
  sprite->height = height;
  sprite->paint = [master](int w, int h) { return master->Paint(w, h); };
  return sprite;
}

PixelCanvas DesignCanvas(int width, int height, int designWidth, int designHeight) {
  return PixelCanvas(width, height, static_cast<float>(width) / static_cast<float>(designWidth),
                     static_cast<float>(height) / static_cast<float>(designHeight));
}

// Where a text's ink lands: as large as fits the box, centred in it; design units.
struct Placed {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

Placed Fit(const TextInk& ink, float cx, float cy, float maxWidth, float maxHeight) {
  // Empty ink has no size to divide by, so it gets a placement of zero size.
  if (ink.mask.width == 0)
    return {};
  // The smaller ratio keeps the proportions. A 1600 x 200 mask in a box of 880 x 230 takes 0.55,
  // not 1.15, and becomes 880 x 110; centred on (500, 150) it starts at (60, 95).
  const float scale = std::min(maxWidth / static_cast<float>(ink.mask.width),
                               maxHeight / static_cast<float>(ink.mask.height));
  const float w = static_cast<float>(ink.mask.width) * scale;
  const float h = static_cast<float>(ink.mask.height) * scale;
  return {cx - w / 2, cy - h / 2, w, h};
}

void Stamp(PixelCanvas& canvas, const TextInk& ink, const Placed& at, Rgba color, float dx = 0,
           float dy = 0) {
  // The offset is in design units and scales with the placement, so a shadow 3 units down falls
  // 4.5 pixels down on a master canvas.
  canvas.Stamp(ink.mask, (at.x + dx) * canvas.ScaleX(), (at.y + dy) * canvas.ScaleY(),
               at.width * canvas.ScaleX(), at.height * canvas.ScaleY(), color);
}

PixelCanvas DrawWordmark(Inks& inks, int width, int height) {
  const TextInk& ink = inks.Wordmark();
  const Placed at = Fit(ink, kTitleWidth / 2.0f, 150, 880, 230);
  // This canvas is only a stencil: the white text supplies the coverage that Gild works from, and
  // the result goes onto a second canvas of the same size and scale.
  PixelCanvas shape = DesignCanvas(width, height, kTitleWidth, kTitleHeight);
  Stamp(shape, ink, at, {1, 1, 1, 1});
  PixelCanvas title = DesignCanvas(width, height, kTitleWidth, kTitleHeight);
  Gild(title, CoverageOf(shape), at.y, at.y + at.height);
  return title;
}

// A ribbon of deep red across the middle, its ends folded back behind it and cut in a swallow
// tail, a gold thread along both edges, and the words in pale gold.
PixelCanvas DrawRibbon(Inks& inks, int width, int height) {
  PixelCanvas ribbon = DesignCanvas(width, height, kRibbonWidth, kRibbonHeight);
  constexpr float kBandLeft = 104;
  constexpr float kBandRight = kRibbonWidth - kBandLeft;
  constexpr float kBandTop = 18;
  constexpr float kBandBottom = 98;
  constexpr float kTailDrop = 20;
  const Rgba tail = Rgba::FromArgb(0xFF6E1016);
  const Rgba fold = Rgba::FromArgb(0xFF3A060A);
  // Painting runs from back to front: both tails and their folds, then the band that covers the
  // tails' inner ends, then the threads and the words.
  for (const float side : {-1.0f, 1.0f}) {
    // Distances are measured from the middle, so one list of points serves both ends: 280 lands at
    // 130 for side -1 and at 690 for side 1.
    const auto x = [side](float fromMiddle) { return kRibbonWidth / 2.0f + side * fromMiddle; };
    // The tail starts 26 units inside the band's end, which hides the join. The fold below uses
    // the same 26 to meet the tail's inner edge, so the two must change together.
    const float inner = kRibbonWidth / 2.0f - kBandLeft - 26;
    const float outer = kRibbonWidth / 2.0f - 8;
    VectorPath back;
    back.AddPolygon({{x(inner), kBandTop + kTailDrop},
                     {x(outer), kBandTop + kTailDrop},
                     {x(outer - 34), (kBandTop + kBandBottom) / 2 + kTailDrop},
                     {x(outer), kBandBottom + kTailDrop},
                     {x(inner), kBandBottom + kTailDrop}});
    ribbon.Fill(back, [&](float, float y) {
      // The shade is measured against the band's height although the tail hangs 20 lower. It
      // therefore starts an eighth of the way to the fold colour, at y 38, and stops at half from
      // y 98 down.
      return Mix(tail, fold,
                 std::clamp((y - kBandTop) / (kBandBottom - kBandTop), 0.0f, 1.0f) * 0.5f);
    });
    VectorPath folded;
    const float edge = kRibbonWidth / 2.0f - kBandLeft;
    // A small triangle from the band's bottom corner to the tail's lower inner corner, darker than
    // both, reads as the cloth turning behind.
    folded.AddPolygon({{x(edge), kBandBottom},
                       {x(edge - 26), kBandBottom + kTailDrop},
                       {x(edge - 26), kBandBottom}});
    ribbon.Fill(folded, fold);
  }
  VectorPath band;
  band.AddPolygon({{kBandLeft, kBandTop},
                   {kBandRight, kBandTop},
                   {kBandRight, kBandBottom},
                   {kBandLeft, kBandBottom}});
  ribbon.Fill(band, [&](float, float y) {
    const float t = (y - kBandTop) / (kBandBottom - kBandTop);
    return Mix(Rgba::FromArgb(0xFFC22B31), Rgba::FromArgb(0xFF7A1218), std::clamp(t, 0.0f, 1.0f));
  });
  // The threads are 3 thick, so offsets of 6 from the top and 9 from the bottom leave the same 6
  // units outside each.
  for (const float y : {kBandTop + 6, kBandBottom - 9}) {
    VectorPath thread;
    thread.AddPolygon({{kBandLeft, y}, {kBandRight, y}, {kBandRight, y + 3}, {kBandLeft, y + 3}});
    ribbon.Fill(thread, Rgba::FromArgb(0xFFF2C760));
  }
  const TextInk& ink = inks.Ribbon();
  const Placed at =
      Fit(ink, kRibbonWidth / 2.0f, (kBandTop + kBandBottom) / 2, kBandRight - kBandLeft - 70, 38);
  // The dark copy has to go first, 3 units lower, so that the gold words cover all of it but a
  // shadow.
  Stamp(ribbon, ink, at, {0.18f, 0.01f, 0.02f, 0.7f}, 0, 3);
  Stamp(ribbon, ink, at, Rgba::FromArgb(0xFFFFEBB5));
  return ribbon;
}

// A five-pointed crown, each point tipped with a pearl, on a band set with stones.
PixelCanvas DrawCrown(int width, int height) {
  PixelCanvas shape = DesignCanvas(width, height, kCrownWidth, kCrownHeight);
  // The points, band and pearls overlap and share one path, so Gild gets the coverage of a whole
  // crown and not of separate parts.
  VectorPath body;
  body.AddPolygon({{60, 160},
                   {40, 72},
                   {88, 116},
                   {100, 46},
                   {130, 104},
                   {150, 24},
                   {170, 104},
                   {200, 46},
                   {212, 116},
                   {260, 72},
                   {240, 160}});
  body.AddRoundedRect(48, 150, 252, 200, 12);
  // Each pearl is centred 6 or 7 units above its point and has a radius of 13, so it covers the
  // tip.
  for (const PathPoint& tip : {PathPoint{40, 66}, PathPoint{100, 40}, PathPoint{150, 17},
                               PathPoint{200, 40}, PathPoint{260, 66}})
    body.AddCircle(tip.x, tip.y, 13);
  shape.Fill(body, Rgba{1, 1, 1, 1});
  PixelCanvas crown = DesignCanvas(width, height, kCrownWidth, kCrownHeight);
  GildStyle style;
  style.stroke = 7;
  style.ring = 3;
  style.gap = 1.2f;
  style.bevel = 6;
  style.shadowDrop = 8;
  style.shadowSoftness = 14;
  // 4 is the top of the middle pearl (17 - 13) and 200 the bottom of the band; moving either shape
  // means changing these too.
  Gild(crown, CoverageOf(shape), 4, 200, style);
  // Stones: a ruby in the middle of the band, emeralds beside it, a small ruby above.
  struct Stone {
    float x;
    float y;
    float rx;
    float ry;
    Rgba light;
    Rgba deep;
  };
  const Rgba rubyLight = Rgba::FromArgb(0xFFFF6A6A);
  const Rgba rubyDeep = Rgba::FromArgb(0xFF8E0D1B);
  const Rgba emeraldLight = Rgba::FromArgb(0xFF7CF2B0);
  const Rgba emeraldDeep = Rgba::FromArgb(0xFF0B6B3A);
  // The stones are painted after the gilding so that they lie on top of the gold, each over a dark
  // ellipse 3 units larger that shows as its setting.
  for (const Stone& s : {Stone{150, 175, 19, 15, rubyLight, rubyDeep},
                         Stone{92, 175, 11, 11, emeraldLight, emeraldDeep},
                         Stone{208, 175, 11, 11, emeraldLight, emeraldDeep},
                         Stone{150, 118, 9, 12, rubyLight, rubyDeep}}) {
    VectorPath setting;
    setting.AddEllipse(s.x, s.y, s.rx + 3, s.ry + 3);
    crown.Fill(setting, Rgba::FromArgb(0xFF4A2A08));
    VectorPath stone;
    stone.AddEllipse(s.x, s.y, s.rx, s.ry);
    crown.Fill(stone, [s](float x, float y) {
      // The light is centred up and to the left of the stone's middle, and the deep colour is
      // reached 1.25 radii from there. At the middle itself the distance is about 0.53, which
      // gives a mix of about 0.43. The glint below is centred on the same spot, so the offsets
      // belong together.
      const float dx = (x - s.x + s.rx * 0.35f) / s.rx;
      const float dy = (y - s.y + s.ry * 0.4f) / s.ry;
      return Mix(s.light, s.deep, std::min(1.0f, std::sqrt(dx * dx + dy * dy) * 0.8f));
    });
    VectorPath glint;
    glint.AddEllipse(s.x - s.rx * 0.35f, s.y - s.ry * 0.4f, s.rx * 0.28f, s.ry * 0.22f);
    crown.Fill(glint, Rgba{1, 1, 1, 0.85f});
  }
  return crown;
}

// The serif's bold beside the sans's, where the fonts are installed; the sans's bold otherwise.
std::string SerifFont(const std::string& sans) {
  // An empty path has an empty parent, so without this return the serif would be looked for in the
  // working directory.
  if (sans.empty())
    return sans;
  const std::filesystem::path serif =
      std::filesystem::path(sans).parent_path() / "DejaVuSerif-Bold.ttf";
  // With an error code the check returns false instead of throwing when the path cannot be
  // examined, and the sans is used.
  std::error_code ec;
  return std::filesystem::is_regular_file(serif, ec) ? serif.string() : sans;
}

}  // namespace

std::vector<SpriteRef> GenerateTitleArt() {
  const std::string sans = platform::FindFontFile(true);
  // Only the paths are settled here. The three closures that need text share ownership of the
  // Inks, which lives until the last of their sprites is gone.
  auto inks = std::make_shared<Inks>(SerifFont(sans), sans);
  std::vector<SpriteRef> sprites = GenerateMenuChrome();
  sprites.push_back(Mastered("Menu/title", kTitleWidth, kTitleHeight,
                             [inks](int w, int h) { return DrawWordmark(*inks, w, h); }));
  sprites.push_back(Mastered("Menu/subtitle", kRibbonWidth, kRibbonHeight,
                             [inks](int w, int h) { return DrawRibbon(*inks, w, h); }));
  sprites.push_back(Mastered("Menu/crown", kCrownWidth, kCrownHeight, DrawCrown));
  sprites.push_back(Mastered("Menu/cardfan", kCardFanWidth, kCardFanHeight,
                             [inks](int w, int h) { return DrawCardFan(inks->Faces(), w, h); }));
  return sprites;
}

}  // namespace art
