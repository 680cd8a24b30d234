#pragma once

#include "platform/LayoutGroup.h"

// A column's layout group. A rebuild stacks the cards one visible strip apart, as any vertical
// layout does, and then lets the column close up its face-down cards at once, so the column
// never shows the plain stacking between a rebuild and its next frame.
class TableauLayout : public platform::VerticalLayoutGroup {
 protected:
  void Arrange(const std::vector<platform::Node*>& children) override;
};
