#pragma once

#include <vector>

#include "platform/Component.h"

// The undo history. Snapshots and the rewind arrive with the undo subsystem; until then a snapshot
// only marks that a move began, so the history's length follows the game.
class SaveManager : public platform::Component, public platform::OnePerScene<SaveManager> {
 public:
  bool hasUndone = false;

  void Save() { ++saves_; }
  void RemoveLastSave() {
    if (saves_ > 0)
      --saves_;
  }
  void ClearSaveList() { saves_ = 0; }
  void SetGameCardsSet(const std::vector<platform::Node*>& cards) { cards_ = cards; }
  int SaveCount() const { return saves_; }

 private:
  int saves_ = 0;
  std::vector<platform::Node*> cards_;
};
