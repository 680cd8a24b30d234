#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Text.h"

namespace platform {
namespace {

constexpr int kMaxIdleFrames = 300;
constexpr int kRadialSteps = 64;

SDL_Color ToSdl(Color c) {
  auto byte = [](float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Length of a column of the linear part: how many pixels one local unit spans along that axis.
float AxisScale(const Mat4& m, int column) {
  return std::sqrt(m.m[0][column] * m.m[0][column] + m.m[1][column] * m.m[1][column]);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), text_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  for (auto& [key, cached] : textures_)
    SDL_DestroyTexture(cached.texture);
}

SDL_Texture* SdlRenderer::TextureFor(const SpriteRef& sprite) {
  if (!sprite || sprite->pixels.empty())
    return nullptr;
  auto it = textures_.find(sprite.get());
  if (it != textures_.end()) {
    it->second.idleFrames = 0;
    return it->second.texture;
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, sprite->width, sprite->height);
  if (texture == nullptr) {
    Log::Warning("Renderer: no texture for \"" + sprite->name + "\": " + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(texture, nullptr, sprite->pixels.data(), sprite->width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  textures_[sprite.get()] = {sprite, texture, 0};
  return texture;
}

void SdlRenderer::Render(Engine& engine) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  screenHeight_ = static_cast<float>(height);
  const SDL_Color clear = ToSdl(clearColor);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);

  BuildDrawList(engine, items_);
  for (const DrawItem& item : items_) {
    if (item.text != nullptr) {
      AddText(item);
    } else {
      AddImage(item);
    }
  }
  Flush(nullptr);
  EndFrame();
}

void SdlRenderer::AddVertex(const DrawItem& item, Vec2 local, Vec2 uv, SDL_Color color) {
  const Vec3 p = item.world.TransformPoint({local.x, local.y, 0});
  vertices_.push_back({{p.x, screenHeight_ - p.y}, color, {uv.x, uv.y}});
}

void SdlRenderer::Flush(SDL_Texture* next) {
  if (!vertices_.empty()) {
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                       static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  }
  vertices_.clear();
  indices_.clear();
  batchTexture_ = next;
}

void SdlRenderer::AddImage(const DrawItem& item) {
  SDL_Texture* texture = TextureFor(item.sprite);
  if (texture != batchTexture_)
    Flush(texture);
  const SDL_Color color = ToSdl(item.color);
  const Vec2 min = item.rectMin;
  const Vec2 max = item.rectMax;
  const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
  const int base = static_cast<int>(vertices_.size());
  // Texture v runs downward, local y upward.
  auto uvOf = [&](Vec2 p) {
    return Vec2{(p.x - min.x) / (max.x - min.x), (max.y - p.y) / (max.y - min.y)};
  };

  if (item.fillMethod == FillMethod::Radial && fill < 1) {
    // A fan from the centre, clockwise from twelve o'clock, clipped to the rectangle.
    const Vec2 centre{(min.x + max.x) / 2, (min.y + max.y) / 2};
    const Vec2 half{(max.x - min.x) / 2, (max.y - min.y) / 2};
    AddVertex(item, centre, uvOf(centre), color);
    const int steps = std::max(1, static_cast<int>(std::ceil(kRadialSteps * fill)));
    for (int i = 0; i <= steps; ++i) {
      const float angle = 2 * 3.14159265f * fill * static_cast<float>(i) / steps;
      const Vec2 dir{std::sin(angle), std::cos(angle)};
      const float reach = 1 / std::max(std::abs(dir.x), std::abs(dir.y));
      const Vec2 p{centre.x + dir.x * reach * half.x, centre.y + dir.y * reach * half.y};
      AddVertex(item, p, uvOf(p), color);
      if (i > 0)
        indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    }
    return;
  }

  Vec2 lo = min;
  Vec2 hi = max;
  if (item.fillMethod == FillMethod::Horizontal)
    hi.x = min.x + (max.x - min.x) * fill;
  if (item.fillMethod == FillMethod::Vertical)
    hi.y = min.y + (max.y - min.y) * fill;
  for (Vec2 p : {Vec2{lo.x, lo.y}, Vec2{hi.x, lo.y}, Vec2{hi.x, hi.y}, Vec2{lo.x, hi.y}}) {
    AddVertex(item, p, uvOf(p), color);
  }
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void SdlRenderer::AddText(const DrawItem& item) {
  const Text& text = *item.text;
  const float scaleX = AxisScale(item.world, 0);
  const float scaleY = AxisScale(item.world, 1);
  if (scaleX <= 0 || scaleY <= 0)
    return;
  const int pixelSize = static_cast<int>(std::lround(text.fontSize * scaleY));
  const int wrap = static_cast<int>((item.rectMax.x - item.rectMin.x) * scaleX);
  const TextTexture glyphs =
      text_.Get(text.text, pixelSize, text.bold, std::max(wrap, 1), text.align);
  if (glyphs.texture == nullptr)
    return;
  if (glyphs.texture != batchTexture_)
    Flush(glyphs.texture);

  // The rendered block in local units, aligned in the rectangle and centred vertically.
  const float w = static_cast<float>(glyphs.width) / scaleX;
  const float h = static_cast<float>(glyphs.height) / scaleY;
  const Vec2 min = item.rectMin;
  const Vec2 max = item.rectMax;
  const float left = text.align == TextAlign::Left    ? min.x
                     : text.align == TextAlign::Right ? max.x - w
                                                      : (min.x + max.x - w) / 2;
  const float bottom = (min.y + max.y - h) / 2;
  const SDL_Color color = ToSdl(item.color);
  const int base = static_cast<int>(vertices_.size());
  AddVertex(item, {left, bottom}, {0, 1}, color);
  AddVertex(item, {left + w, bottom}, {1, 1}, color);
  AddVertex(item, {left + w, bottom + h}, {1, 0}, color);
  AddVertex(item, {left, bottom + h}, {0, 0}, color);
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void SdlRenderer::EndFrame() {
  text_.EndFrame();
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (++it->second.idleFrames > kMaxIdleFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
