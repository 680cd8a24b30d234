#pragma once

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "platform/sdl/DrawChanges.h"
#include "platform/sdl/PaintPool.h"
#include "platform/sdl/TextTextures.h"

// Draws the frame's draw list with an SDL renderer (a window's or an offscreen surface's): each
// item is a textured quad through its world matrix, so a turn about x or y foreshortens it.
//
// Sprites that paint themselves get a texture at the size they are drawn, so the software
// renderer copies them pixel for pixel instead of scaling them every frame. A frame that would
// look as the last one drawn is not drawn at all; with SDL's software renderer, whose pixels stay
// from frame to frame, only the parts that changed are drawn again (a pulsing glow is a small
// box, not the whole window).
namespace platform {

class SdlRenderer : public Renderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);  // not owned
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  Color clearColor{0.05f, 0.3f, 0.18f, 1};
  // Whether a frame waits for the pictures it needs painted. A window's does not: it is drawn
  // without them (or with their last painting, at another size) and again once they are
  // painted, so its first frame is on screen without waiting for the title's gold.
  bool waitForPaint = true;

  void Render(Engine& engine) override;
  // Whether the last Render drew; a frame it did not draw needs no present.
  bool Drew() const { return drew_; }
  // The parts of the output the last Render drew, in pixels from the top left; empty when it
  // drew the whole output.
  const std::vector<SDL_Rect>& Changed() const { return changes_.Changed(); }
  // Whether anything in the last frame drawn moved, grew, appeared or went, rather than only
  // changing its colour, picture or text (a fade, a pulse, a clock).
  bool Moved() const { return changes_.Moved(); }
  // Whether pictures are still being painted for the frames drawn (see waitForPaint).
  bool Painting() const { return paints_.Busy(); }
  // The next Render draws even if nothing changed. A window's own events (exposed, resized,
  // restored, ...) do this by themselves.
  void Invalidate() { invalid_ = true; }

 private:
  struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(PixelSize, PixelSize) = default;
  };
  struct CachedTexture {
    SpriteRef sprite;  // kept alive while its texture is
    SDL_Texture* texture = nullptr;
    PixelSize size;
    PixelSize output;  // the output's size when a painted texture was made
    SDL_Rect core{};   // where its pixels are opaque, in its own pixels
    int idleFrames = 0;
    bool Opaque() const { return core.w == size.width && core.h == size.height; }
  };
  static int OnEvent(void* self, SDL_Event* event);

  SDL_Rect Bounds(const DrawItem& item);
  // An item left as it was is still in use: its textures are kept as if it were drawn again.
  void Keep(const DrawItem& item);
  bool IsScaledCopy(const DrawItem& item);
  // Where an item's pixels are opaque on screen: what lies under there does not show.
  SDL_Rect Cover(const DrawItem& item);
  void Draw(PixelSize output, const SDL_Rect* area);
  // The rendered block of a text item, in its local units.
  TextTexture TextBlock(const DrawItem& item, Vec2& lo, Vec2& hi);
  void PaintTextures(PixelSize output);
  void Upload(const SpriteRef& sprite, PixelSize size, const std::vector<std::uint32_t>& pixels,
              PixelSize output);
  const CachedTexture* TextureFor(const SpriteRef& sprite);
  bool CoversOutput(const DrawItem& item, PixelSize output);
  void AddImage(const DrawItem& item);
  void AddText(const DrawItem& item);
  void AddQuad(const DrawItem& item, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, SDL_Color color,
               PixelSize texture);
  void AddVertex(const DrawItem& item, Vec2 local, Vec2 uv, SDL_Color color);
  void Flush(SDL_Texture* texture, SDL_BlendMode blend);
  void EndFrame();

  SDL_Renderer* renderer_;
  SDL_Window* window_;  // null offscreen
  TextTextures text_;
  PaintPool paints_;
  std::map<const Sprite*, CachedTexture> textures_;
  std::vector<DrawItem> items_;
  DrawChanges changes_;
  bool partial_ = false;  // the renderer keeps its pixels between frames
  PixelSize output_;
  std::atomic<bool> invalid_ = true;
  bool drew_ = false;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_Texture* batchTexture_ = nullptr;
  SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
  float screenHeight_ = 0;
};

}  // namespace platform
