#pragma once

#include <map>
#include <vector>

#include <SDL.h>

#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/sdl/TextTextures.h"

// Draws the frame's draw list with an SDL renderer (a window's or an offscreen surface's): each
// item is a textured quad through its world matrix, so a turn about x or y foreshortens it.
namespace platform {

class SdlRenderer : public Renderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);  // not owned
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  Color clearColor{0.05f, 0.3f, 0.18f, 1};

  void Render(Engine& engine) override;

 private:
  struct CachedTexture {
    SpriteRef sprite;  // kept alive while its texture is
    SDL_Texture* texture = nullptr;
    int idleFrames = 0;
  };
  SDL_Texture* TextureFor(const SpriteRef& sprite);
  void AddImage(const DrawItem& item);
  void AddText(const DrawItem& item);
  void AddVertex(const DrawItem& item, Vec2 local, Vec2 uv, SDL_Color color);
  void Flush(SDL_Texture* texture);
  void EndFrame();

  SDL_Renderer* renderer_;
  TextTextures text_;
  std::map<const Sprite*, CachedTexture> textures_;
  std::vector<DrawItem> items_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_Texture* batchTexture_ = nullptr;
  float screenHeight_ = 0;
};

}  // namespace platform
