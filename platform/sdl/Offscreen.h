#pragma once

#include <cstdint>
#include <string>

#include <SDL.h>

// A software renderer drawing into an ARGB8888 surface: screenshots and golden images, with no
// display at all.
namespace platform {

class Offscreen {
 public:
  Offscreen(int width, int height);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  bool Ok() const { return renderer_ != nullptr; }
  SDL_Renderer* Renderer() const { return renderer_; }
  int Width() const { return surface_ != nullptr ? surface_->w : 0; }
  int Height() const { return surface_ != nullptr ? surface_->h : 0; }
  // 0xAARRGGBB at (x, y), origin top-left as in the saved picture; 0 outside.
  std::uint32_t Pixel(int x, int y) const;
  bool SavePng(const std::string& path) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace platform
