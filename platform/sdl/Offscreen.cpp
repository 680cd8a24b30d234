/*
 * Pairs a surface in memory with a software renderer that draws into it, then reads the result
 * back as single pixels or a PNG file.
 */
#include "platform/sdl/Offscreen.h"

#include <SDL_image.h>

#include "platform/Log.h"

namespace platform {

Offscreen::Offscreen(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_ != nullptr)
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // A failed surface leaves the renderer null too, so this one test catches both failures.
  if (renderer_ == nullptr) {
    Log::Error(std::string("Offscreen: cannot draw into a picture: ") + SDL_GetError());
  }
}

Offscreen::~Offscreen() {
  // The renderer draws into the surface, so it has to go first.
  if (renderer_ != nullptr)
    SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr)
    SDL_FreeSurface(surface_);
}

std::uint32_t Offscreen::Pixel(int x, int y) const {
  if (surface_ == nullptr || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h)
    return 0;
  // The pitch counts bytes and may include padding, so rows are stepped in bytes before the cast
  // to whole pixels.
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];  // NOLINT: the surface is ARGB8888
}

bool Offscreen::SavePng(const std::string& path) const {
  if (surface_ == nullptr)
    return false;
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    Log::Error("Cannot save the picture to " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
