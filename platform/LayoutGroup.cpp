/*
 * Places a group's children in a column, a row or a grid by writing their positions. A changed
 * setting marks the group dirty and hands it to the engine; Rebuild clears the mark, gathers the
 * children that take part and passes them to Arrange. Each Arrange measures its block, gets the
 * block's top-left corner from BlockOrigin and steps from there, with y growing upward.
 */
#include "platform/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace platform {

void LayoutGroup::SetDirty() {
  // A marked group is already with the engine, so several changes before a rebuild register it
  // once.
  if (dirty_)
    return;
  dirty_ = true;
  GetEngine().MarkLayoutDirty(*this);
}

void LayoutGroup::OnDestroy() {
  GetEngine().ForgetLayout(*this);
}

void LayoutGroup::Rebuild() {
  // Cleared even when the group is inactive, or later changes would never register it again.
  dirty_ = false;
  if (IsActiveAndEnabled())
    Arrange(LaidOutChildren());
}

std::vector<Node*> LayoutGroup::LaidOutChildren() const {
  std::vector<Node*> out;
  for (Node* child : GetNode().Children()) {
    if (!child->ActiveSelf() || child->IsDestroyed())
      continue;
    const auto* element = child->GetComponent<LayoutElement>();
    if (element != nullptr && element->ignoreLayout)
      continue;
    out.push_back(child);
  }
  return out;
}

Vec2 LayoutGroup::BlockOrigin(Vec2 size) const {
  const Node& node = GetNode();
  const Vec2 min = node.RectMin();
  const Vec2 max = node.RectMax();
  const float left = min.x + padding.left;
  const float right = max.x - padding.right;
  const float top = max.y - padding.top;
  const float bottom = min.y + padding.bottom;
  // Relies on the alignments being numbered row by row, three to a row: 5 gives column 2 and row
  // 1, right and middle.
  const int index = static_cast<int>(childAlignment);
  const int column = index % 3;  // left, center, right
  const int row = index / 3;     // upper, middle, lower
  const float x = column == 0 ? left : column == 1 ? (left + right - size.x) / 2 : right - size.x;
  // This is the block's top edge: with top 100, bottom 0 and height 40, the middle row gives 70,
  // so the block spans 70 to 30.
  const float y = row == 0 ? top : row == 1 ? (top + bottom + size.y) / 2 : bottom + size.y;
  return {x, y};
}

namespace {

// Puts a child's pivot so that its rectangle's top-left corner lands on `corner`.
void PlaceTopLeft(Node& child, Vec2 corner) {
  const Vec2 size = child.Size();
  child.localPosition.x = corner.x + child.pivot.x * size.x;
  // The pivot is a fraction from the bottom: at height 40 and pivot 0.25 it lies 30 below the top.
  child.localPosition.y = corner.y - (1 - child.pivot.y) * size.y;
}

}  // namespace

void VerticalLayoutGroup::SetSpacing(float spacing) {
  spacing_ = spacing;
  SetDirty();
}

void VerticalLayoutGroup::Arrange(const std::vector<Node*>& children) {
  float height = 0;
  float width = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    height += children[i]->Size().y + (i > 0 ? spacing_ : 0);
    width = std::max(width, children[i]->Size().x);
  }
  const Vec2 origin = BlockOrigin({width, height});
  const int column = static_cast<int>(childAlignment) % 3;
  float y = origin.y;
  for (Node* child : children) {
    const Vec2 size = child->Size();
    // Shifts by none, half or all of the spare width: 0, 20 or 40 for a child of 60 in a block of
    // 100.
    const float x = origin.x + (width - size.x) * static_cast<float>(column) / 2;
    PlaceTopLeft(*child, {x, y});
    y -= size.y + spacing_;
  }
}

void HorizontalLayoutGroup::SetSpacing(float spacing) {
  spacing_ = spacing;
  SetDirty();
}

void HorizontalLayoutGroup::Arrange(const std::vector<Node*>& children) {
  float width = 0;
  float height = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    width += children[i]->Size().x + (i > 0 ? spacing_ : 0);
    height = std::max(height, children[i]->Size().y);
  }
  const Vec2 origin = BlockOrigin({width, height});
  const int row = static_cast<int>(childAlignment) / 3;
  float x = origin.x;
  for (Node* child : children) {
    const Vec2 size = child->Size();
    const float y = origin.y - (height - size.y) * static_cast<float>(row) / 2;
    PlaceTopLeft(*child, {x, y});
    x += size.x + spacing_;
  }
}

void GridLayoutGroup::SetCellSize(Vec2 size) {
  cellSize_ = size;
  SetDirty();
}

void GridLayoutGroup::SetSpacing(Vec2 spacing) {
  spacing_ = spacing;
  SetDirty();
}

void GridLayoutGroup::SetColumnCount(int columns) {
  // Zero makes Arrange work out the count from the width.
  columns_ = std::max(columns, 0);
  SetDirty();
}

void GridLayoutGroup::Arrange(const std::vector<Node*>& children) {
  if (children.empty())
    return;
  int columns = columns_;
  if (columns == 0) {
    const float inner = GetNode().Size().x - padding.left - padding.right;
    // There is one gap fewer than columns, so one spacing is added before dividing: an inner width
    // of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3.
    columns = std::max(
        1, static_cast<int>(std::floor((inner + spacing_.x) / (cellSize_.x + spacing_.x))));
  }
  const int count = static_cast<int>(children.size());
  columns = std::min(columns, count);
  // Rounds up: 7 children in 3 columns take 3 rows.
  const int rows = (count + columns - 1) / columns;
  const Vec2 block{columns * cellSize_.x + (columns - 1) * spacing_.x,
                   rows * cellSize_.y + (rows - 1) * spacing_.y};
  const Vec2 origin = BlockOrigin(block);
  for (int i = 0; i < count; ++i) {
    Node& child = *children[static_cast<std::size_t>(i)];
    // Set before placing, as PlaceTopLeft reads the child's size.
    child.sizeDelta = cellSize_;
    child.anchorMin = child.anchorMax;
    PlaceTopLeft(child, {origin.x + static_cast<float>(i % columns) * (cellSize_.x + spacing_.x),
                         origin.y - static_cast<float>(i / columns) * (cellSize_.y + spacing_.y)});
  }
}

}  // namespace platform
