/*
 * The base class places the cards first, because the column's closer spacing must overwrite those
 * positions.
 */
#include "board/TableauLayout.h"

#include "board/Tableau.h"
#include "platform/Node.h"

void TableauLayout::Arrange(const std::vector<platform::Node*>& children) {
  VerticalLayoutGroup::Arrange(children);
  if (auto* column = GetNode().GetComponent<Tableau>())
    column->CompressSpacingForFaceDownCards();
}
