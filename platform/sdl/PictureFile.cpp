/*
 * Wraps a sprite's pixels in an SDL surface without copying them and has SDL_image write that as a
 * PNG.
 */
#include "platform/sdl/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

namespace platform {

bool SavePicture(const Sprite& picture, const std::string& path, std::string& error) {
  // SDL would read width * height pixels however many the vector holds, so a mismatch must stop
  // here.
  if (picture.pixels.size() !=
      static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
    error = "the picture has no pixels of its size";
    return false;
  }
  // SDL only reads the pixels to write them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(picture.pixels.data()), picture.width, picture.height, 32,
      picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    error = SDL_GetError();
    return false;
  }
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!saved)
    error = IMG_GetError();
  // Frees the surface alone; the pixels still belong to `picture`.
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace platform
