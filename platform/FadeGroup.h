#pragma once

#include "platform/Component.h"

// Opacity and input switches for a whole subtree: alpha multiplies down the tree, interactable
// and receivesInput are and-ed, unless a group ignores the groups above it.
namespace platform {

class FadeGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool receivesInput = true;
  bool ignoreParentGroups = false;

  static float EffectiveAlpha(const Node& node);
  static bool EffectiveInteractable(const Node& node);
  static bool ReceivesInput(const Node& node);
};

}  // namespace platform
