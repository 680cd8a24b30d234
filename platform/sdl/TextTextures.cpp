/*
 * Turns strings into white SDL textures and keeps them, so text that stays on screen is rendered
 * once. Get looks in the cache first and on a miss renders with a font from Font, which opens each
 * size and weight on first use. EndFrame should run once per frame, since it ages the entries and
 * frees the idle ones. The cache owns the textures, so callers must not destroy them.
 */
#include "platform/sdl/TextTextures.h"

#include "platform/FontFile.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace platform {
namespace {

constexpr int kMaxIdleFrames = 120;

}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer) : renderer_(renderer) {
  // SDL_ttf counts its users, so every owner starts and stops it once.
  if (TTF_Init() != 0) {
    Log::Error(std::string("Text: SDL_ttf did not start: ") + TTF_GetError());
    return;
  }
  ttfStarted_ = true;
  paths_[0] = FindFontFile(false);
  paths_[1] = FindFontFile(true);
  // Without a bold face, bold text is drawn in the regular one; a missing regular face makes all
  // text unavailable.
  if (paths_[1].empty())
    paths_[1] = paths_[0];
  available_ = !paths_[0].empty();
}

// Needs the renderer still alive, as destroying that would free these textures too; fonts must
// close before TTF_Quit.
TextTextures::~TextTextures() {
  for (auto& [key, entry] : entries_)
    SDL_DestroyTexture(entry.texture.texture);
  for (auto& [key, font] : fonts_)
    TTF_CloseFont(font);
  if (ttfStarted_)
    TTF_Quit();
}

TTF_Font* TextTextures::Font(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end())
    return it->second;
  TTF_Font* font = TTF_OpenFont(paths_[bold ? 1 : 0].c_str(), pixelSize);
  if (font == nullptr) {
    Log::Error(std::string("Text: cannot open the font: ") + TTF_GetError());
    // Turns off every later Get, cached text included, instead of retrying the open each frame.
    available_ = false;
  }
  fonts_[key] = font;
  return font;
}

TextTexture TextTextures::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                              TextAlign align) {
  if (!available_ || text.empty() || pixelSize <= 0)
    return {};
  const KeyView key{text, pixelSize, bold, wrapWidth, static_cast<int>(align)};
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.idleFrames = 0;
    return it->second.texture;
  }
  TTF_Font* font = Font(pixelSize, bold);
  if (font == nullptr)
    return {};
  // Alignment is state of the shared font, so it is set before each render.
  TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth));
  if (rendered == nullptr) {
    Log::Warning(std::string("Text: cannot render \"") + text + "\": " + TTF_GetError());
    return {};
  }
  // Blending is fastest when source and target share ARGB8888.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (argb == nullptr)
    return {};
  TextTexture made{SDL_CreateTextureFromSurface(renderer_, argb), argb->w, argb->h};
  SDL_FreeSurface(argb);
  if (made.texture == nullptr)
    return {};
  SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
  entries_[Key{text, pixelSize, bold, wrapWidth, static_cast<int>(align)}] = {made, 0};
  return made;
}

void TextTextures::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry fetched this frame goes from 0 to 1; without another Get it is dropped at the 121st
    // call.
    if (++it->second.idleFrames > kMaxIdleFrames) {
      SDL_DestroyTexture(it->second.texture.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
