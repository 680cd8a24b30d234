#include "platform/FadeGroup.h"

#include <algorithm>

#include "platform/Node.h"

namespace platform {
namespace {

// Folds every enabled group on `node` and its ancestors into `step`, nearest first, stopping
// after the node whose group ignores the groups above it. A disabled group has no say.
template <class Step>
void WalkGroups(const Node& node, Step step) {
  for (const Node* n = &node; n != nullptr; n = n->Parent()) {
    bool stop = false;
    for (const auto& c : n->Components()) {
      const auto* group = dynamic_cast<const FadeGroup*>(c.get());
      if (group == nullptr || !group->Enabled())
        continue;
      step(*group);
      stop = stop || group->ignoreParentGroups;
    }
    if (stop)
      return;
  }
}

}  // namespace

float FadeGroup::EffectiveAlpha(const Node& node) {
  float alpha = 1;
  WalkGroups(node, [&](const FadeGroup& g) { alpha *= std::clamp(g.alpha, 0.0f, 1.0f); });
  return alpha;
}

bool FadeGroup::EffectiveInteractable(const Node& node) {
  bool interactable = true;
  WalkGroups(node, [&](const FadeGroup& g) { interactable = interactable && g.interactable; });
  return interactable;
}

bool FadeGroup::ReceivesInput(const Node& node) {
  bool receives = true;
  WalkGroups(node, [&](const FadeGroup& g) { receives = receives && g.receivesInput; });
  return receives;
}

}  // namespace platform
