#pragma once

#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/Node.h"

// Lays the first board's tutorial out for the window's shape: its tiles two across in a portrait
// window and three across in a landscape one, on a plate scaled to fill what the panel covers,
// so the text is as large as the screen allows whatever the board's canvas.
class TutorialLayout : public platform::Component {
 public:
  static constexpr platform::Vec2 kTile{500, 400};
  static constexpr float kHeader = 130;  // the title's band over the tiles
  static constexpr float kFooter = 130;  // the closing line's band under them

  platform::Node* plate = nullptr;
  platform::Node* title = nullptr;
  platform::Node* footer = nullptr;
  std::vector<platform::Node*> tiles;

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void LayOut(platform::Vec2 room);

  std::optional<platform::Vec2> room_;
};
