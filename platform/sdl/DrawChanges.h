#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/DrawList.h"
#include "platform/Text.h"

// Tells which parts of the output a frame's draw list changes from the last one drawn, so a
// renderer that keeps its pixels draws and presents only those (a pulsing glow is a small box,
// not the whole window).
namespace platform {

class DrawChanges {
 public:
  // An item's box on screen, in pixels from the top left.
  using BoundsOf = std::function<SDL_Rect(const DrawItem&)>;
  // Called for an item left as it was: it is still in use.
  using KeepItem = std::function<void(const DrawItem&)>;
  // Whether an item is drawn by a scaled copy of a texture.
  using IsScaled = std::function<bool(const DrawItem&)>;
  // The part of an item's box where its pixels hide whatever lies under them; empty if none.
  using CoverOf = std::function<SDL_Rect(const DrawItem&)>;

  // Compares the frame with the last one: sets Changed() to the parts that differ and answers
  // whether anything does. With `whole` (or another output size), all of it does.
  bool Find(const std::vector<DrawItem>& items, int width, int height, bool whole,
            const BoundsOf& bounds, const KeepItem& keep, const CoverOf& cover);
  // SDL's scaled copies sample from where a clip cuts them rather than from where the whole copy
  // starts, so a changed part that cuts one grows to take it in whole. Past a share of the
  // output, the whole is drawn again (Changed() empty).
  void WidenOverScaledCopies(const std::vector<DrawItem>& items, const IsScaled& scaled);

  // The whole output is drawn after all (art under the parts found was painted anew).
  void DrawWhole() { changed_.clear(); }
  // The parts found; empty when the whole output is to be drawn.
  const std::vector<SDL_Rect>& Changed() const { return changed_; }
  // Whether anything moved or grew, rather than only changing its colour, picture or text (a
  // fade, a pulse, a clock) or appearing or going where it stands.
  bool Moved() const { return moved_; }
  // The box of item `i` of the last list compared.
  const SDL_Rect& BoundsAt(std::size_t i) const { return drawnBounds_[i]; }

 private:
  // An item as it was drawn, to tell whether the next frame would look the same.
  struct DrawnItem {
    decltype(Mat4::m) world;  // Mat4 has no comparison of its own
    Vec2 rectMin, rectMax;
    Color color;
    SpriteRef sprite;
    std::string text;
    float fontSize = 0;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    friend bool operator==(const DrawnItem&, const DrawnItem&) = default;
  };
  // A changed item's box, old or new, and its place in the list between the unchanged ends.
  struct Change {
    std::size_t layer;
    SDL_Rect box;
  };
  static void Describe(const DrawItem& item, DrawnItem& into);
  void AddChange(SDL_Rect area);
  void Uncover(const std::vector<DrawItem>& items, std::size_t tailStart, const CoverOf& cover);

  std::vector<DrawnItem> drawn_;
  std::vector<SDL_Rect> drawnBounds_;  // on screen, of each item drawn
  std::vector<DrawnItem> fresh_;       // this frame's, while it is compared with the last
  std::vector<SDL_Rect> freshBounds_;
  std::vector<SDL_Rect> changed_;
  std::vector<Change> changes_;  // this frame's, before they are merged into changed_
  std::vector<bool> kept_;       // of this frame's items, those left as they were
  bool moved_ = false;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace platform
