#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <tuple>

#include "platform/Log.h"

namespace platform {
namespace {

constexpr int kMaxIdleFrames = 300;
constexpr int kRadialSteps = 64;
constexpr int kMaxTextureSide = 4096;
// A painted texture is kept while its sprite is drawn within these factors of the size it was
// painted at (a lifted card, a card growing in a win), so an animation does not repaint it every
// frame; on a resized output, or once the frame stands still, it is painted again at the size it
// is drawn.
constexpr float kRepaintAbove = 1.25f;
constexpr float kRepaintBelow = 0.8f;
// How far off square to the screen, in pixels, a quad may be and still be drawn as a rectangle:
// SDL's software renderer copies rectangles many times faster than it fills triangles.
constexpr float kSquareTolerance = 0.01f;
// Whether a quad whose corners, in turn, include `a`, `b` and `c` lies square to the screen.
bool Square(const Vec3& a, const Vec3& b, const Vec3& c) {
  return std::abs(a.y - b.y) < kSquareTolerance && std::abs(b.x - c.x) < kSquareTolerance;
}
// Pixels around an item's box that its drawing may still touch: snapping to whole pixels and
// linear filtering each reach one.
constexpr int kBoundsMargin = 2;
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

// The same before any turn about x or y foreshortens it: a card's size whichever way it faces.
float UnturnedScale(const Mat4& m, int column) {
  return std::sqrt(m.m[0][column] * m.m[0][column] + m.m[1][column] * m.m[1][column] +
                   m.m[2][column] * m.m[2][column]);
}

// Whether `below` is drawn where `above`, drawn next, draws the same picture in full: then only
// the see-through rim of their edges would show it, the same rim again.
bool HiddenUnder(const DrawItem& below, const DrawItem& above) {
  return below.sprite && below.sprite == above.sprite && below.text == nullptr &&
         above.text == nullptr && below.fillAmount >= 1 && above.fillAmount >= 1 &&
         below.color == above.color && above.color.a >= 1 && below.rectMin == above.rectMin &&
         below.rectMax == above.rectMax && below.world.m == above.world.m;
}

// A pile of cards stacked in one place (the stock's two dozen backs) is drawn as its top card:
// every card under it would cost a whole blend, every frame its place is drawn again.
void DropHiddenStacks(std::vector<DrawItem>& items) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i + 1 < items.size() && HiddenUnder(items[i], items[i + 1]))
      continue;
    if (kept != i)
      items[kept] = std::move(items[i]);
    ++kept;
  }
  items.resize(kept);
}

// The rectangle, inset alike from every edge, in which every pixel is opaque: a card's face
// without its rounded corners. Empty if there is none.
SDL_Rect OpaqueCore(const std::vector<std::uint32_t>& pixels, int width, int height) {
  const auto opaque = [&](int x, int y) {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)] >>
               24 ==
           0xFF;
  };
  int inset = 0;
  for (; 2 * inset < std::min(width, height); ++inset) {
    bool rim = true;
    for (int x = inset; x < width - inset && rim; ++x)
      rim = opaque(x, inset) && opaque(x, height - 1 - inset);
    for (int y = inset; y < height - inset && rim; ++y)
      rim = opaque(inset, y) && opaque(width - 1 - inset, y);
    if (rim)
      break;
  }
  const SDL_Rect core{inset, inset, width - 2 * inset, height - 2 * inset};
  for (int y = core.y; y < core.y + core.h; ++y) {
    for (int x = core.x; x < core.x + core.w; ++x) {
      if (!opaque(x, y))
        return {};
    }
  }
  return core;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), window_(SDL_RenderGetWindow(renderer)), text_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // A GPU's back buffer holds nothing of the last frame once presented; a surface does.
  SDL_RendererInfo info{};
  partial_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (window_ != nullptr)
    SDL_AddEventWatch(&SdlRenderer::OnEvent, this);
}

SdlRenderer::~SdlRenderer() {
  if (window_ != nullptr)
    SDL_DelEventWatch(&SdlRenderer::OnEvent, this);
  for (auto& [key, cached] : textures_)
    SDL_DestroyTexture(cached.texture);
}

int SdlRenderer::OnEvent(void* self, SDL_Event* event) {
  auto* renderer = static_cast<SdlRenderer*>(self);
  // Whatever happened to the window (shown, exposed, resized, restored, ...), its pixels may be
  // gone or stale; one more frame is cheap.
  if (event->type == SDL_WINDOWEVENT &&
      event->window.windowID == SDL_GetWindowID(renderer->window_)) {
    renderer->invalid_ = true;
  }
  return 0;
}

void SdlRenderer::Render(Engine& engine) {
  PixelSize output;
  SDL_GetRendererOutputSize(renderer_, &output.width, &output.height);
  screenHeight_ = static_cast<float>(output.height);
  // Pictures painted since the last frame are put in wherever they are drawn.
  for (const PaintPool::Paint& paint : paints_.Take()) {
    Upload(paint.sprite, {paint.width, paint.height}, paint.pixels, output);
    invalid_ = true;
  }
  BuildDrawList(engine, items_);
  DropHiddenStacks(items_);
  output_ = output;
  drew_ = changes_.Find(
      items_, output.width, output.height, invalid_.exchange(false) || !partial_,
      [this](const DrawItem& item) { return Bounds(item); },
      [this](const DrawItem& item) { Keep(item); },
      [this](const DrawItem& item) { return Cover(item); });
  if (!drew_)
    return;
  PaintTextures(output);
  changes_.WidenOverScaledCopies(items_,
                                 [this](const DrawItem& item) { return IsScaledCopy(item); });
  if (changes_.Changed().empty()) {
    Draw(output, nullptr);
  } else {
    for (const SDL_Rect& area : changes_.Changed())
      Draw(output, &area);
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  EndFrame();
}

void SdlRenderer::Draw(PixelSize output, const SDL_Rect* area) {
  if (area != nullptr)
    SDL_RenderSetClipRect(renderer_, area);
  // An opaque backdrop over the whole output leaves nothing of a clear to see.
  if (items_.empty() || !CoversOutput(items_.front(), output)) {
    const SDL_Color clear = ToSdl(clearColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    // A clear ignores the clip.
    if (area != nullptr) {
      SDL_RenderFillRect(renderer_, area);
    } else {
      SDL_RenderClear(renderer_);
    }
  }
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (area != nullptr && !SDL_HasIntersection(&changes_.BoundsAt(i), area))
      continue;
    if (items_[i].text != nullptr) {
      AddText(items_[i]);
    } else {
      AddImage(items_[i]);
    }
  }
  Flush(nullptr, SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::IsScaledCopy(const DrawItem& item) {
  if (item.text != nullptr || !item.sprite)
    return false;
  if (item.fillMethod == FillMethod::Radial && item.fillAmount < 1)
    return false;  // a fan of triangles
  const Vec3 p0 = item.world.TransformPoint({item.rectMin.x, item.rectMin.y, 0});
  const Vec3 p1 = item.world.TransformPoint({item.rectMax.x, item.rectMin.y, 0});
  const Vec3 p2 = item.world.TransformPoint({item.rectMax.x, item.rectMax.y, 0});
  if (!Square(p0, p1, p2))
    return false;  // triangles
  if (item.fillAmount < 1)
    return true;
  const auto it = textures_.find(item.sprite.get());
  const PixelSize size =
      it != textures_.end() ? it->second.size : PixelSize{item.sprite->width, item.sprite->height};
  return std::abs(std::abs(p1.x - p0.x) - static_cast<float>(size.width)) >= 1 ||
         std::abs(std::abs(p2.y - p1.y) - static_cast<float>(size.height)) >= 1;
}

void SdlRenderer::Keep(const DrawItem& item) {
  if (item.text != nullptr) {
    Vec2 lo;
    Vec2 hi;
    TextBlock(item, lo, hi);
    return;
  }
  const auto it = item.sprite ? textures_.find(item.sprite.get()) : textures_.end();
  if (it != textures_.end())
    it->second.idleFrames = 0;
}

SDL_Rect SdlRenderer::Bounds(const DrawItem& item) {
  Vec2 lo = item.rectMin;
  Vec2 hi = item.rectMax;
  if (item.text != nullptr && TextBlock(item, lo, hi).texture == nullptr)
    return {};
  float left = INFINITY;
  float right = -INFINITY;
  float top = INFINITY;
  float bottom = -INFINITY;
  for (const Vec2 corner : {lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}}) {
    const Vec3 p = item.world.TransformPoint({corner.x, corner.y, 0});
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, screenHeight_ - p.y);
    bottom = std::max(bottom, screenHeight_ - p.y);
  }
  // What lies beyond the output is not drawn; a box that is not a number may lie anywhere.
  const SDL_Rect whole{0, 0, output_.width, output_.height};
  if (!(left <= right && top <= bottom))
    return whole;
  const auto limit = static_cast<float>(std::max(whole.w, whole.h) + kBoundsMargin);
  const auto edge = [limit](float v) { return static_cast<int>(std::clamp(v, -limit, limit)); };
  const int x = edge(std::floor(left) - kBoundsMargin);
  const int y = edge(std::floor(top) - kBoundsMargin);
  const SDL_Rect box{x, y, edge(std::ceil(right) + kBoundsMargin) - x,
                     edge(std::ceil(bottom) + kBoundsMargin) - y};
  SDL_Rect shown{};
  return SDL_IntersectRect(&box, &whole, &shown) ? shown : SDL_Rect{};
}

void SdlRenderer::PaintTextures(PixelSize output) {
  struct Job {
    SpriteRef sprite;
    PixelSize size;
    std::vector<std::uint32_t> pixels;
  };
  // The largest size each painted sprite is drawn at in this frame.
  std::vector<Job> jobs;
  for (const DrawItem& item : items_) {
    if (!item.sprite || !item.sprite->paint)
      continue;
    auto side = [](float pixels) {
      return std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxTextureSide);
    };
    const PixelSize size{side((item.rectMax.x - item.rectMin.x) * UnturnedScale(item.world, 0)),
                         side((item.rectMax.y - item.rectMin.y) * UnturnedScale(item.world, 1))};
    auto job = std::find_if(jobs.begin(), jobs.end(),
                            [&](const Job& j) { return j.sprite == item.sprite; });
    if (job == jobs.end()) {
      jobs.push_back({item.sprite, size, {}});
    } else {
      job->size = {std::max(job->size.width, size.width), std::max(job->size.height, size.height)};
    }
  }
  std::erase_if(jobs, [&](const Job& job) {
    const auto it = textures_.find(job.sprite.get());
    if (it == textures_.end())
      return false;
    CachedTexture& cached = it->second;
    if (cached.size == job.size) {
      cached.output = output;
      return true;
    }
    // Once nothing moves, a sprite is painted at the size it stands at: a copy pixel for pixel
    // costs a fraction of a scaled one, and a change beside it is not widened over it.
    if (cached.output != output || !changes_.Moved())
      return false;
    const float x = static_cast<float>(job.size.width) / static_cast<float>(cached.size.width);
    const float y = static_cast<float>(job.size.height) / static_cast<float>(cached.size.height);
    return std::max(x, y) <= kRepaintAbove && std::min(x, y) >= kRepaintBelow;
  });
  if (jobs.empty())
    return;
  if (!waitForPaint) {
    for (const Job& job : jobs)
      paints_.Start(job.sprite, job.size.width, job.size.height);
    return;
  }

  // A whole deck at once (the first frame of a gallery, a resized window) is spread over a few
  // cores; SDL itself is only called from this thread, after them.
  std::atomic<std::size_t> next{0};
  auto paint = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++)
      jobs[i].pixels = jobs[i].sprite->paint(jobs[i].size.width, jobs[i].size.height);
  };
  const std::size_t cores = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> helpers;
  for (std::size_t i = 1; i < std::min(cores, jobs.size()); ++i)
    helpers.emplace_back(paint);
  paint();
  for (std::thread& helper : helpers)
    helper.join();
  for (const Job& job : jobs)
    Upload(job.sprite, job.size, job.pixels, output);
  // Art drawn before at another size looks a little different now, wherever it lies.
  changes_.DrawWhole();
}

void SdlRenderer::Upload(const SpriteRef& sprite, PixelSize size,
                         const std::vector<std::uint32_t>& pixels, PixelSize output) {
  if (pixels.size() != static_cast<std::size_t>(size.width) * size.height) {
    Log::Warning("Renderer: \"" + sprite->name + "\" was painted at the wrong size");
    return;
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, size.width, size.height);
  if (texture == nullptr) {
    Log::Warning("Renderer: no texture for \"" + sprite->name + "\": " + SDL_GetError());
    return;
  }
  SDL_UpdateTexture(texture, nullptr, pixels.data(), size.width * 4);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  const SDL_Rect core = OpaqueCore(pixels, size.width, size.height);
  CachedTexture& cached = textures_[sprite.get()];
  if (cached.texture != nullptr)
    SDL_DestroyTexture(cached.texture);
  cached = {sprite, texture, size, output, core, 0};
}

const SdlRenderer::CachedTexture* SdlRenderer::TextureFor(const SpriteRef& sprite) {
  if (!sprite)
    return nullptr;
  auto it = textures_.find(sprite.get());
  if (it != textures_.end()) {
    it->second.idleFrames = 0;
    return &it->second;
  }
  if (sprite->pixels.empty())
    return nullptr;
  const PixelSize size{sprite->width, sprite->height};
  Upload(sprite, size, sprite->pixels, {});
  it = textures_.find(sprite.get());
  return it != textures_.end() ? &it->second : nullptr;
}

bool SdlRenderer::CoversOutput(const DrawItem& item, PixelSize output) {
  const auto it = item.sprite ? textures_.find(item.sprite.get()) : textures_.end();
  if (it == textures_.end() || !it->second.Opaque() || item.color != Color::White() ||
      item.fillAmount < 1) {
    return false;
  }
  const Vec3 lo = item.world.TransformPoint({item.rectMin.x, item.rectMin.y, 0});
  const Vec3 hi = item.world.TransformPoint({item.rectMax.x, item.rectMax.y, 0});
  const Vec3 corner = item.world.TransformPoint({item.rectMax.x, item.rectMin.y, 0});
  return Square(lo, corner, hi) && std::min(lo.x, hi.x) <= 0 && std::min(lo.y, hi.y) <= 0 &&
         std::max(lo.x, hi.x) >= static_cast<float>(output.width) &&
         std::max(lo.y, hi.y) >= static_cast<float>(output.height);
}

SDL_Rect SdlRenderer::Cover(const DrawItem& item) {
  const auto it = item.sprite ? textures_.find(item.sprite.get()) : textures_.end();
  if (item.text != nullptr || it == textures_.end() || item.color.a < 1 || item.fillAmount < 1)
    return {};
  const SDL_Rect& core = it->second.core;
  if (core.w <= 0 || core.h <= 0)
    return {};
  // The core in local units: texture rows run downward, local y upward.
  const Vec2 size = item.rectMax - item.rectMin;
  const auto width = static_cast<float>(it->second.size.width);
  const auto height = static_cast<float>(it->second.size.height);
  const Vec2 lo{item.rectMin.x + size.x * static_cast<float>(core.x) / width,
                item.rectMax.y - size.y * static_cast<float>(core.y + core.h) / height};
  const Vec2 hi{item.rectMin.x + size.x * static_cast<float>(core.x + core.w) / width,
                item.rectMax.y - size.y * static_cast<float>(core.y) / height};
  const Vec3 p0 = item.world.TransformPoint({lo.x, lo.y, 0});
  const Vec3 p1 = item.world.TransformPoint({hi.x, lo.y, 0});
  const Vec3 p2 = item.world.TransformPoint({hi.x, hi.y, 0});
  if (!Square(p0, p1, p2))
    return {};  // turned: drawn by triangles, whose edges are not this exact
  // A pixel in from each edge: snapping to whole pixels and linear filtering reach one.
  const int left = static_cast<int>(std::ceil(std::min(p0.x, p1.x))) + 1;
  const int right = static_cast<int>(std::floor(std::max(p0.x, p1.x))) - 1;
  const int top = static_cast<int>(std::ceil(screenHeight_ - std::max(p0.y, p2.y))) + 1;
  const int bottom = static_cast<int>(std::floor(screenHeight_ - std::min(p0.y, p2.y))) - 1;
  if (right <= left || bottom <= top)
    return {};
  return {left, top, right - left, bottom - top};
}

void SdlRenderer::AddVertex(const DrawItem& item, Vec2 local, Vec2 uv, SDL_Color color) {
  const Vec3 p = item.world.TransformPoint({local.x, local.y, 0});
  vertices_.push_back({{p.x, screenHeight_ - p.y}, color, {uv.x, uv.y}});
}

void SdlRenderer::AddQuad(const DrawItem& item, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi,
                          SDL_Color color, PixelSize texture) {
  const int base = static_cast<int>(vertices_.size());
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  const Vec3 p0 = item.world.TransformPoint({lo.x, lo.y, 0});
  const Vec3 p1 = item.world.TransformPoint({hi.x, lo.y, 0});
  const Vec3 p2 = item.world.TransformPoint({hi.x, hi.y, 0});
  const Vec3 p3 = item.world.TransformPoint({lo.x, hi.y, 0});
  auto vertex = [&](float x, float y, float u, float v) {
    vertices_.push_back({{x, y}, color, {u, v}});
  };
  const bool square = Square(p0, p1, p2) && Square(p2, p3, p0);
  if (!square) {
    for (const auto& [p, u, v] : {std::tuple{p0, uvLo.x, uvLo.y}, std::tuple{p1, uvHi.x, uvLo.y},
                                  std::tuple{p2, uvHi.x, uvHi.y}, std::tuple{p3, uvLo.x, uvHi.y}}) {
      vertex(p.x, screenHeight_ - p.y, u, v);
    }
    return;
  }
  float left = p0.x;
  float right = p1.x;
  float bottom = screenHeight_ - p0.y;  // of the quad's local bottom edge, on screen
  float top = screenHeight_ - p2.y;
  const bool wholeTexture = uvLo == Vec2{0, 1} && uvHi == Vec2{1, 0};
  const auto width = static_cast<float>(texture.width);
  const auto height = static_cast<float>(texture.height);
  if (wholeTexture && std::abs(std::abs(right - left) - width) < 1 &&
      std::abs(std::abs(bottom - top) - height) < 1) {
    // Pixel for pixel, so the texture is copied rather than resampled.
    left = std::round(left);
    right = left + std::copysign(width, right - left);
    top = std::round(top);
    bottom = top + std::copysign(height, bottom - top);
  }
  // From the top-left corner, clockwise: SDL only recognises a rectangle given in this order.
  vertex(left, top, uvLo.x, uvHi.y);
  vertex(right, top, uvHi.x, uvHi.y);
  vertex(right, bottom, uvHi.x, uvLo.y);
  vertex(left, bottom, uvLo.x, uvLo.y);
}

void SdlRenderer::Flush(SDL_Texture* next, SDL_BlendMode blend) {
  if (!vertices_.empty()) {
    if (batchTexture_ != nullptr)
      SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                       static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  }
  vertices_.clear();
  indices_.clear();
  batchTexture_ = next;
  batchBlend_ = blend;
}

void SdlRenderer::AddImage(const DrawItem& item) {
  const CachedTexture* cached = TextureFor(item.sprite);
  if (cached == nullptr && item.sprite && item.sprite->paint)
    return;  // not painted yet
  SDL_Texture* texture = cached != nullptr ? cached->texture : nullptr;
  // Opaque art is copied rather than blended, several times faster in software, unless faded.
  const SDL_BlendMode blend = cached != nullptr && cached->Opaque() && item.color.a >= 1
                                  ? SDL_BLENDMODE_NONE
                                  : SDL_BLENDMODE_BLEND;
  if (texture != batchTexture_ || blend != batchBlend_)
    Flush(texture, blend);
  const SDL_Color color = ToSdl(item.color);
  const Vec2 min = item.rectMin;
  const Vec2 max = item.rectMax;
  const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
  // Texture v runs downward, local y upward.
  auto uvOf = [&](Vec2 p) {
    return Vec2{(p.x - min.x) / (max.x - min.x), (max.y - p.y) / (max.y - min.y)};
  };

  if (item.fillMethod == FillMethod::Radial && fill < 1) {
    // A fan from the centre, clockwise from twelve o'clock, clipped to the rectangle.
    const int base = static_cast<int>(vertices_.size());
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

  Vec2 hi = max;
  if (item.fillMethod == FillMethod::Horizontal)
    hi.x = min.x + (max.x - min.x) * fill;
  if (item.fillMethod == FillMethod::Vertical)
    hi.y = min.y + (max.y - min.y) * fill;
  AddQuad(item, min, hi, uvOf(min), uvOf(hi), color,
          cached != nullptr ? cached->size : PixelSize{});
}

TextTexture SdlRenderer::TextBlock(const DrawItem& item, Vec2& lo, Vec2& hi) {
  const Text& text = *item.text;
  const float scaleX = AxisScale(item.world, 0);
  const float scaleY = AxisScale(item.world, 1);
  if (scaleX <= 0 || scaleY <= 0)
    return {};
  const int pixelSize = static_cast<int>(std::lround(text.fontSize * scaleY));
  const int wrap = static_cast<int>((item.rectMax.x - item.rectMin.x) * scaleX);
  const TextTexture glyphs =
      text_.Get(text.text, pixelSize, text.bold, std::max(wrap, 1), text.align);
  if (glyphs.texture == nullptr)
    return {};
  // The rendered block in local units, aligned in the rectangle and centred vertically.
  const float w = static_cast<float>(glyphs.width) / scaleX;
  const float h = static_cast<float>(glyphs.height) / scaleY;
  const Vec2 min = item.rectMin;
  const Vec2 max = item.rectMax;
  const float left = text.align == TextAlign::Left    ? min.x
                     : text.align == TextAlign::Right ? max.x - w
                                                      : (min.x + max.x - w) / 2;
  const float bottom = (min.y + max.y - h) / 2;
  lo = {left, bottom};
  hi = {left + w, bottom + h};
  return glyphs;
}

void SdlRenderer::AddText(const DrawItem& item) {
  Vec2 lo;
  Vec2 hi;
  const TextTexture glyphs = TextBlock(item, lo, hi);
  if (glyphs.texture == nullptr)
    return;
  if (glyphs.texture != batchTexture_ || batchBlend_ != SDL_BLENDMODE_BLEND)
    Flush(glyphs.texture, SDL_BLENDMODE_BLEND);
  AddQuad(item, lo, hi, {0, 1}, {1, 0}, ToSdl(item.color), {glyphs.width, glyphs.height});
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
