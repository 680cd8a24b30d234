#pragma once

#include <vector>

#include "platform/Node.h"

struct BoardMove;

// The undo history as the board reaches it (the history lies above the board and snapshots it):
// the new game's cards, a snapshot before each move, taken back when the move came to nothing,
// and each move recorded.
class MoveHistory {
 public:
  virtual void SetGameCardsSet(const std::vector<platform::Node*>& cards) = 0;
  virtual void ClearSaveList() = 0;
  virtual void Save() = 0;
  virtual void RemoveLastSave() = 0;
  virtual void MoveRecorded(const BoardMove& move) = 0;

 protected:
  ~MoveHistory() = default;
};
