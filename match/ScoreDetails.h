#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/PointerInput.h"
#include "platform/Text.h"
#include "scoring/MatchStatistics.h"

// The summary's details: every amount of the match's score, move by move, in a list that scrolls
// (drag it, or use its arrows) and adds up to the score submitted.
class ScoreDetails : public platform::Component,
                     public platform::DragBeginHandler,
                     public platform::DragHandler {
 public:
  struct Row {
    platform::Text* what = nullptr;
    platform::Text* amount = nullptr;
  };
  std::vector<Row> rows;
  platform::Text* total = nullptr;
  float rowHeight = 70;  // layout units a drag moves the list by one line

  void Show();
  void Hide();
  void Scroll(int lines);
  int FirstShown() const { return first_; }

  void OnDragBegin(const platform::PointerEvent& e) override;
  void OnDrag(const platform::PointerEvent& e) override;

  // "Q♥  waste to column 4", "K♦ turned over", "Stock recycled", "Time bonus".
  static std::string Describe(const LedgerLine& line);

 private:
  void Fill();
  std::vector<LedgerLine> lines_;
  int first_ = 0;
  float dragged_ = 0;
};
