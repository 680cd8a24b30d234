/*
 * Opens one font through SDL_ttf at a single large size, finds the rows where its capitals begin
 * and end, and turns strings into tightly cropped alpha masks. The constructor leaves either an
 * open font with both rows measured or a null `font_`, for which Render returns empty ink. Fit
 * then works out a drawn size from the ink's measurements alone.
 */
#include "art/TextMask.h"

#include <algorithm>

#include <SDL_ttf.h>

#include "platform/Log.h"

using platform::Log;

namespace art {
namespace {

// Large enough that every size the cards use is a reduction, so the resample anti-aliases.
constexpr int kRenderPoints = 200;

}  // namespace

struct TextRasterizer::Font {
  TTF_Font* ttf = nullptr;
};

TextRasterizer::TextRasterizer(const std::string& fontPath) {
  if (fontPath.empty()) {
    return;
  }
  if (TTF_Init() != 0) {
    Log::Error(std::string("SDL_ttf failed to start: ") + TTF_GetError());
    return;
  }
  TTF_Font* ttf = TTF_OpenFont(fontPath.c_str(), kRenderPoints);
  if (ttf == nullptr) {
    Log::Error("cannot open font " + fontPath + ": " + TTF_GetError());
    TTF_Quit();
    return;
  }
  font_ = std::make_unique<Font>(Font{ttf});
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  int advance = 0;
  TTF_GlyphMetrics(ttf, 'H', &minX, &maxX, &minY, &maxY, &advance);
  baseline_ = TTF_FontAscent(ttf);
  // maxY is the H's height above the baseline while surface rows grow downward: an ascent of 186
  // and a maxY of 146 put the capital line at row 40.
  capTop_ = baseline_ - maxY;
}

TextRasterizer::~TextRasterizer() {
  // A non-null `font_` also stands for one successful TTF_Init, so both are undone, the font first
  // while SDL_ttf still runs.
  if (font_ != nullptr) {
    TTF_CloseFont(font_->ttf);
    TTF_Quit();
  }
}

InkBox Fit(const TextInk& ink, float capHeight, float maxWidth, float stretch) {
  if (ink.mask.width == 0 || ink.capHeight <= 0) {
    return {};
  }
  // Ink 300 wide with capitals of 150, asked for capitals of 30, scales by 0.2 to a width of 60; a
  // maxWidth of 50 then narrows the width and leaves the height.
  const float scale = capHeight / ink.capHeight;
  return {std::min(maxWidth, static_cast<float>(ink.mask.width) * scale * stretch),
          static_cast<float>(ink.mask.height) * scale, ink.aboveCap * scale};
}

TextInk TextRasterizer::Render(const std::string& text, bool standOnBaseline) const {
  if (font_ == nullptr || text.empty() || baseline_ <= capTop_) {
    return {};
  }
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended(font_->ttf, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) {
    Log::Error("cannot render text '" + text + "': " + TTF_GetError());
    return {};
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (argb == nullptr) {
    Log::Error(std::string("cannot convert rendered text: ") + SDL_GetError());
    return {};
  }
  // The bounds start inverted, so text without a visible pixel, such as a space, leaves `right` at
  // -1 and gives empty ink.
  int left = argb->w;
  int right = -1;
  int top = argb->h;
  int bottom = -1;
  auto alphaAt = [argb](int x, int y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                      static_cast<ptrdiff_t>(y) * argb->pitch);
    return row[x] >> 24;
  };
  for (int y = 0; y < argb->h; ++y) {
    for (int x = 0; x < argb->w; ++x) {
      if (alphaAt(x, y) != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  TextInk ink;
  if (right >= left) {
    ink.mask = {right - left + 1, bottom - top + 1, {}};
    ink.mask.alpha.reserve(static_cast<size_t>(ink.mask.width) * ink.mask.height);
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        ink.mask.alpha.push_back(static_cast<float>(alphaAt(x, y)) / 255);
      }
    }
    ink.capHeight = static_cast<float>(standOnBaseline ? ink.mask.height : baseline_ - capTop_);
    // Positive when ink rises over the capital line, negative when it starts below, as in
    // all-lowercase text without tall letters.
    ink.aboveCap = standOnBaseline ? 0 : static_cast<float>(capTop_ - top);
  }
  SDL_FreeSurface(argb);
  return ink;
}

}  // namespace art
