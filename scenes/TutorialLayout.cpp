/*
 * Polls the node's size and rebuilds the tile grid when it changes. The plate is sized for the
 * grid at full tile size and then scaled as a whole, so every position below is in the plate's own
 * units, measured from its centre.
 */
#include "scenes/TutorialLayout.h"

#include <algorithm>

using platform::Vec2;

namespace {

constexpr float kGap = 20;
constexpr float kMargin = 30;
constexpr float kScreenMargin = 24;  // kept clear around the plate, in the panel's units

}  // namespace

// Laid out as it opens, so its first frame is drawn in place.
void TutorialLayout::OnEnable() {
  // Forgetting the last size makes OnUpdate lay out again even if the window kept its shape.
  room_.reset();
  OnUpdate();
}

void TutorialLayout::OnUpdate() {
  const Vec2 room = GetNode().Size();
  if (room_ && room_->x == room.x && room_->y == room.y)
    return;
  room_ = room;
  LayOut(room);
}

void TutorialLayout::LayOut(Vec2 room) {
  if (plate == nullptr || tiles.empty() || room.x <= 0 || room.y <= 0)
    return;
  const int columns = room.x > room.y ? 3 : 2;
  // Rounds up, so a partly filled last row counts: 5 tiles in 3 columns give (5 + 2) / 3 = 2 rows.
  const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
  const Vec2 size{static_cast<float>(columns) * (kTile.x + kGap) - kGap + 2 * kMargin,
                  kHeader + static_cast<float>(rows) * (kTile.y + kGap) - kGap + kFooter};
  plate->Resize(size);
  // The smaller ratio wins, so neither side outgrows the room.
  const float scale =
      std::min((room.x - 2 * kScreenMargin) / size.x, (room.y - 2 * kScreenMargin) / size.y);
  plate->localScale = {scale, scale, 1};
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const auto column = static_cast<float>(static_cast<int>(i) % columns);
    const auto row = static_cast<float>(static_cast<int>(i) / columns);
    tiles[i]->SetAnchoredPosition({-size.x / 2 + kMargin + column * (kTile.x + kGap) + kTile.x / 2,
                                   size.y / 2 - kHeader - row * (kTile.y + kGap) - kTile.y / 2});
  }
  if (title != nullptr)
    title->SetAnchoredPosition({0, size.y / 2 - kHeader / 2});
  if (footer != nullptr)
    footer->SetAnchoredPosition({0, -size.y / 2 + kFooter / 2});
}
