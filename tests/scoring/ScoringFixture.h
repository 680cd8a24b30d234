#pragma once

#include <string>
#include <vector>

#include "platform/FadeGroup.h"
#include "platform/Text.h"
#include "tests/board/BoardFixture.h"

// The dealt board scene with what a score change shows: the labels in flight and the total in
// the top bar. Cards are named by suit and rank value (Ace 1 … King 13).
class ScoringTest : public BoardTest {
 protected:
  static std::string Clubs(int rank) { return CardName(rank - 1); }
  static std::string Hearts(int rank) { return CardName(26 + rank - 1); }
  static std::string Spades(int rank) { return CardName(39 + rank - 1); }

  // The hearts from the Ace up to `rank` on the pile, as if played there.
  void HeartsUpTo(int rank, Node& pile) {
    for (int r = 1; r <= rank; ++r)
      Put(Hearts(r), pile);
  }

  std::vector<Node*> Labels() const { return Stats().CanvasObject->Children(); }
  // The amount as drawn on top, over its shadow.
  static const platform::Text& TextOf(const Node& label) {
    return *label.GetComponentsInChildren<platform::Text>(true).back();
  }
  static float AlphaOf(const Node& label) {
    return label.GetComponent<platform::FadeGroup>()->alpha;
  }
  std::vector<std::string> LabelTexts() const {
    std::vector<std::string> out;
    for (const Node* label : Labels())
      out.push_back(TextOf(*label).text);
    return out;
  }
  const std::string& Shown() const { return Stats().scoreText->text; }

  // A point of the world in the space labels move in.
  platform::Vec3 InLabelSpace(platform::Vec3 world) const {
    return Stats().CanvasObject->WorldMatrix().Inverse().TransformPoint(world);
  }

  // Long enough for every label in flight to land and for the shown total to finish counting.
  void LetLabelsLand() { loop.RunFor(1.6); }
};
