#pragma once

#include <optional>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Component.h"

class Tableau;

// Lays the board out for the window's shape: the canvas has a reference resolution for a
// portrait screen and one for a landscape screen, and each listed node a placement for each. The
// columns step their cards by the spacing of the orientation the board is laid out for, which
// stays landscape once the board has turned (ScreenOrientationSwitcher::isPortrait), so that a
// card placed by the game's own arithmetic lands where the column draws it.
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
    Placement portrait;
    Placement landscape;
  };

  platform::Canvas* canvas = nullptr;
  platform::Vec2 portraitResolution;
  platform::Vec2 landscapeResolution;
  std::vector<Variant> variants;
  std::vector<Tableau*> columns;
  float cardHeight = 0;
  float faceDownStep = 0;  // between a face-down card and the next one

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Follow();
  void LayOut(bool landscape);
  void StepColumns(bool portrait);

  std::optional<bool> landscape_;
  std::optional<bool> portraitColumns_;
};
