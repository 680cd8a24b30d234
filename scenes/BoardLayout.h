#pragma once

#include <optional>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Component.h"

class Tableau;

// Lays the board out as large as the window allows. The controls go in a bar under the columns
// or in a panel beside the board, whichever leaves the cards larger: each arrangement needs a box
// of layout units (the board, its controls and the least room a column must have), and the canvas
// scale fits that box into the window. What the window has beyond the box is felt, and room for
// the columns to open up their face-up cards (ColumnSpacing). Panels made for a box of
// `panelSize` units are scaled down where the canvas is smaller than that.
class BoardLayout : public platform::Component {
 public:
  struct Placement {
    platform::Vec2 anchorMin;
    platform::Vec2 anchorMax;
    platform::Vec2 size;
    platform::Vec2 position;  // of the pivot, from the anchors
  };
  struct Variant {
    platform::Node* node = nullptr;
    Placement below;   // the controls under the columns
    Placement beside;  // the controls beside the board
  };
  struct Arrangement {
    platform::Vec2 size;     // the least box of layout units it needs
    float underColumns = 0;  // kept free under the columns: the controls' bar, a margin
  };

  platform::Canvas* canvas = nullptr;
  Arrangement below;
  Arrangement beside;
  float columnsTop = 0;  // from the top of the canvas to the columns' top edge
  std::vector<Variant> variants;
  std::vector<Tableau*> columns;
  std::vector<platform::Node*> panels;  // stretched over the canvas
  platform::Vec2 panelSize;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Follow();
  void Arrange(bool controlsBeside);
  void FitPanels(platform::Vec2 canvasSize);

  std::optional<platform::Vec2> screen_;
  std::optional<bool> beside_;
};
