#include "platform/sdl/DrawChanges.h"

#include <algorithm>

namespace platform {
namespace {

// Past this many separate changed parts, or this share of the output, the whole is drawn again.
constexpr std::size_t kMaxChanges = 4;
constexpr double kWholeShare = 0.5;

SDL_Rect Union(SDL_Rect a, SDL_Rect b) {
  SDL_Rect both{};
  SDL_UnionRect(&a, &b, &both);
  return both;
}

// What is left of `area` round `hole`: up to four strips, above, below, left and right of it.
void Subtract(const SDL_Rect& area, const SDL_Rect& hole, std::vector<SDL_Rect>& out) {
  SDL_Rect common{};
  if (!SDL_IntersectRect(&area, &hole, &common)) {
    out.push_back(area);
    return;
  }
  const int bottom = common.y + common.h;
  const int right = common.x + common.w;
  for (const SDL_Rect strip : {SDL_Rect{area.x, area.y, area.w, common.y - area.y},
                               SDL_Rect{area.x, bottom, area.w, area.y + area.h - bottom},
                               SDL_Rect{area.x, common.y, common.x - area.x, common.h},
                               SDL_Rect{right, common.y, area.x + area.w - right, common.h}}) {
    if (strip.w > 0 && strip.h > 0)
      out.push_back(strip);
  }
}

}  // namespace

void DrawChanges::Describe(const DrawItem& item, DrawnItem& into) {
  // Written over the record of the frame before last, whose text keeps its buffer: no
  // allocation a frame.
  into.world = item.world.m;
  into.rectMin = item.rectMin;
  into.rectMax = item.rectMax;
  into.color = item.color;
  into.sprite = item.sprite;
  into.fillMethod = item.fillMethod;
  into.fillAmount = item.fillAmount;
  if (item.text != nullptr) {
    into.text.assign(item.text->text);
    into.fontSize = item.text->fontSize;
    into.bold = item.text->bold;
    into.align = item.text->align;
  } else {
    into.text.clear();
    into.fontSize = 0;
    into.bold = false;
    into.align = TextAlign::Center;
  }
}

bool DrawChanges::Find(const std::vector<DrawItem>& items, int width, int height, bool whole,
                       const BoundsOf& bounds, const KeepItem& keep, const CoverOf& cover) {
  changed_.clear();
  changes_.clear();
  kept_.assign(items.size(), false);
  whole = whole || width != width_ || height != height_;
  width_ = width;
  height_ = height;
  fresh_.resize(items.size());
  freshBounds_.resize(items.size());
  for (std::size_t i = 0; i < items.size(); ++i)
    Describe(items[i], fresh_[i]);
  const std::size_t before = drawn_.size();
  const std::size_t after = items.size();
  // An item that only appears or goes (a fade's first and last frames) moves nothing.
  moved_ = whole;
  if (whole) {
    for (std::size_t i = 0; i < after; ++i)
      freshBounds_[i] = bounds(items[i]);
  } else {
    // An item that appears or goes shifts those after it along the list: the items alike at the
    // start and at the end are matched first, and only those between are compared place by place.
    std::size_t head = 0;
    while (head < before && head < after && drawn_[head] == fresh_[head])
      ++head;
    std::size_t tail = 0;
    while (tail < before - head && tail < after - head &&
           drawn_[before - 1 - tail] == fresh_[after - 1 - tail]) {
      ++tail;
    }
    const auto same = [&](std::size_t was, std::size_t now) {
      freshBounds_[now] = drawnBounds_[was];
      kept_[now] = true;
      keep(items[now]);
    };
    for (std::size_t i = 0; i < head; ++i)
      same(i, i);
    for (std::size_t j = 0; j < tail; ++j)
      same(before - 1 - j, after - 1 - j);
    // Outside every changed item's old and new box, the same items lie in the same order, so the
    // pixels there are those of the last frame.
    const std::size_t wasBetween = before - head - tail;
    const std::size_t nowBetween = after - head - tail;
    for (std::size_t k = 0; k < std::max(wasBetween, nowBetween); ++k) {
      const std::size_t i = head + k;
      if (k < wasBetween && k < nowBetween) {
        const DrawnItem& was = drawn_[i];
        const DrawnItem& now = fresh_[i];
        if (was == now) {
          same(i, i);
          continue;
        }
        moved_ = moved_ || !std::equal(&was.world[0][0], &was.world[0][0] + 16, &now.world[0][0]) ||
                 was.rectMin != now.rectMin || was.rectMax != now.rectMax ||
                 was.fillMethod != now.fillMethod || was.fillAmount != now.fillAmount;
      }
      if (k < wasBetween)
        changes_.push_back({i, drawnBounds_[i]});
      if (k < nowBetween) {
        freshBounds_[i] = bounds(items[i]);
        changes_.push_back({i, freshBounds_[i]});
      }
    }
    for (const Change& change : changes_)
      AddChange(change.box);
    Uncover(items, after - tail, cover);
  }
  drawn_.swap(fresh_);
  drawnBounds_.swap(freshBounds_);
  return whole || !changed_.empty();
}

void DrawChanges::WidenOverScaledCopies(const std::vector<DrawItem>& items,
                                        const IsScaled& isScaled) {
  if (changed_.empty())
    return;
  enum class Copy : signed char { Unknown, Scaled, Exact };
  std::vector<Copy> copies(items.size(), Copy::Unknown);
  const auto scaled = [&](std::size_t i) {
    if (copies[i] == Copy::Unknown)
      copies[i] = isScaled(items[i]) ? Copy::Scaled : Copy::Exact;
    return copies[i] == Copy::Scaled;
  };
  for (bool widened = true; widened;) {
    widened = false;
    for (std::size_t i = 0; i < items.size() && !widened; ++i) {
      const SDL_Rect& bounds = drawnBounds_[i];
      for (const SDL_Rect& area : changed_) {
        SDL_Rect common{};
        if (SDL_IntersectRect(&bounds, &area, &common) && !SDL_RectEquals(&common, &bounds) &&
            scaled(i)) {
          AddChange(bounds);  // merged with the part it crosses
          widened = true;
          break;
        }
      }
    }
  }
  double area = 0;
  for (const SDL_Rect& part : changed_)
    area += static_cast<double>(part.w) * part.h;
  if (area > kWholeShare * width_ * height_)
    changed_.clear();
}

void DrawChanges::Uncover(const std::vector<DrawItem>& items, std::size_t tailStart,
                          const CoverOf& cover) {
  // Where an item that stood still hides what lies under it, and every change there lies under
  // it, in this frame's list and the last's, the pixels are the last frame's: a glow pulsing
  // under a card is drawn again only where it shows round the card. An item of the unchanged
  // tail lies above every change.
  std::vector<SDL_Rect> uncovered;
  for (std::size_t j = 0; j < items.size() && !changed_.empty(); ++j) {
    if (!kept_[j])
      continue;
    const SDL_Rect& box = freshBounds_[j];
    const bool reaches = std::any_of(changed_.begin(), changed_.end(), [&](const SDL_Rect& part) {
      return SDL_HasIntersection(&part, &box);
    });
    if (!reaches)
      continue;
    const SDL_Rect hole = cover(items[j]);
    if (hole.w <= 0 || hole.h <= 0)
      continue;
    const bool above = std::all_of(changes_.begin(), changes_.end(), [&](const Change& change) {
      return j >= tailStart || change.layer < j || !SDL_HasIntersection(&change.box, &hole);
    });
    if (!above)
      continue;
    uncovered.clear();
    for (const SDL_Rect& part : changed_)
      Subtract(part, hole, uncovered);
    // Strips beyond the parts drawn at once cost more than the pixels they spare.
    if (uncovered.size() <= kMaxChanges)
      changed_.swap(uncovered);
  }
}

void DrawChanges::AddChange(SDL_Rect area) {
  const SDL_Rect whole{0, 0, width_, height_};
  if (!SDL_IntersectRect(&area, &whole, &area))
    return;
  // Parts that overlap are drawn as one, so no pixel is drawn twice over.
  for (auto it = changed_.begin(); it != changed_.end();) {
    if (SDL_HasIntersection(&*it, &area)) {
      area = Union(*it, area);
      changed_.erase(it);
      it = changed_.begin();
    } else {
      ++it;
    }
  }
  changed_.push_back(area);
  if (changed_.size() > kMaxChanges) {
    for (const SDL_Rect& part : changed_)
      area = Union(area, part);
    changed_.assign(1, area);
  }
}

}  // namespace platform
