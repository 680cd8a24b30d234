#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

// Layout groups place their active children (those without an ignoring layout element) one
// after another; they rebuild in the frame's layout phase after something marked them dirty: a
// child added, removed, moved or switched on or off, a changed setting, or the group re-enabled.
namespace platform {

enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  void SetDirty();
  bool IsDirty() const { return dirty_; }
  void Rebuild();

  Padding padding;
  Alignment childAlignment = Alignment::UpperLeft;

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDestroy() override;
  virtual void Arrange(const std::vector<Node*>& children) = 0;
  std::vector<Node*> LaidOutChildren() const;
  // Offset that aligns a block of `size` inside the padded rectangle, and that rectangle's corner.
  Vec2 BlockOrigin(Vec2 size) const;  // top-left corner of the block, local space

 private:
  bool dirty_ = false;
};

// Stacks children downward (vertical) or rightward (horizontal); a negative spacing overlaps them.
class VerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing);

 protected:
  void Arrange(const std::vector<Node*>& children) override;

 private:
  float spacing_ = 0;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing);

 protected:
  void Arrange(const std::vector<Node*>& children) override;

 private:
  float spacing_ = 0;
};

// Cells of one size, row by row from the top left; sets each child's size to the cell.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 CellSize() const { return cellSize_; }
  void SetCellSize(Vec2 size);
  Vec2 Spacing() const { return spacing_; }
  void SetSpacing(Vec2 spacing);
  int ColumnCount() const { return columns_; }
  void SetColumnCount(int columns);  // 0: as many as fit the width

 protected:
  void Arrange(const std::vector<Node*>& children) override;

 private:
  Vec2 cellSize_{100, 100};
  Vec2 spacing_;
  int columns_ = 0;
};

// Minimum size a node asks of layouts (cards read their size from it), or leave the layout.
class LayoutElement : public Component {
 public:
  float minWidth = -1;
  float minHeight = -1;
  bool ignoreLayout = false;
};

}  // namespace platform
