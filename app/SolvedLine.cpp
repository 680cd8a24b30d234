#include "app/SolvedLine.h"

#include "klondike/Card.h"

namespace {

std::string PileName(klondike::PileRef pile) {
  const std::string kind = pile.kind == klondike::PileKind::tableau ? "Tableau" : "Foundation";
  return kind + std::to_string(pile.index);
}

}  // namespace

std::string SolvedLineScript(const std::string& first,
                             const std::vector<klondike::LineStep>& line) {
  std::string script = first + "\nsettle\n";
  for (const klondike::LineStep& step : line) {
    if (step.tapStock)
      script += "tap-stock\n";
    else
      script += "drag " + klondike::Name(step.move.card) + " " + PileName(step.move.to) + "\n";
    script += "settle\n";
  }
  // The finish starts a moment after the last card turns over and plays at double speed.
  script += "wait 1\nsettle\ndump\n";
  return script;
}
