#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>

// Text drawn by SDL_ttf in DejaVu Sans, one texture per distinct (text, pixel size, weight,
// wrap width), white so that the draw call tints it. Textures unused for a while are dropped.
namespace platform {

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

enum class TextAlign;

class TextTextures {
 public:
  explicit TextTextures(SDL_Renderer* renderer);
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  bool Available() const { return available_; }
  // Empty (no texture) for empty text or when no font could be opened.
  TextTexture Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                  TextAlign align);
  void EndFrame();  // ages the cache

 private:
  using Key = std::tuple<std::string, int, bool, int, int>;
  // The same, looked up without copying the text: every text on screen is looked up each frame.
  using KeyView = std::tuple<std::string_view, int, bool, int, int>;
  struct Entry {
    TextTexture texture;
    int idleFrames = 0;
  };
  TTF_Font* Font(int pixelSize, bool bold);

  SDL_Renderer* renderer_;
  bool ttfStarted_ = false;
  bool available_ = false;
  std::string paths_[2];
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<Key, Entry, std::less<>> entries_;
};

}  // namespace platform
