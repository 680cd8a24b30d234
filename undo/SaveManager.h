#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "board/MoveHistory.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Haptics.h"
#include "undo/CardInfo.h"
#include "undo/SaveState.h"

class AnimationQueueController;
class Card;
class Stock;
class Waste;

// The undo history: a snapshot of the whole game before every move, and the animated rewind to
// the newest one. One undo per move: after an undo the button stays off until the next move.
class SaveManager : public platform::Component,
                    public platform::OnePerScene<SaveManager>,
                    public MoveHistory {
 public:
  // Oldest first; a deal's last card clears it, nothing trims it during a game.
  std::vector<SaveState> saveList;
  platform::Button* undobuttongame = nullptr;
  std::vector<Card*> gameCardsSet;
  Stock* stock = nullptr;
  Waste* waste = nullptr;
  platform::Node* undoHolder = nullptr;
  // In insertion order, which is card-set order: the order the rewind launches its flights in.
  std::vector<std::pair<Card*, CardInfo>> cardsToAnimate;
  std::vector<Card*> cardsToRotate;
  std::vector<CardInfo> filteredCardList;
  AnimationQueueController* animationQueueController = nullptr;
  float noOfAnimations = 0;
  bool allMovesSet = false;
  bool refreshWaste = false;
  platform::Node* undobutton = nullptr;
  platform::HapticEffect pophaptic = platform::HapticEffect::Light;
  bool hasUndone = false;

  // The board's pool after the shuffle, at every reset.
  void SetGameCardsSet(const std::vector<platform::Node*>& cards) override;
  void ClearSaveList() override;
  void Save() override;
  void RemoveLastSave() override;
  // Every move allows an undo again.
  void MoveRecorded(const BoardMove&) override { hasUndone = false; }
  int SaveCount() const { return static_cast<int>(saveList.size()); }

  void TryUndo();
  void Undo();
  void RememberCardParameters();

  // Steps of the rewind.
  void AnimCards();
  std::vector<CardInfo> FilterCardsToAnimate() const;
  void CheckIfCardNeedRotateAnim(Card& card, const CardInfo& info);
  void RotateCard(Card& card);
  void FinishUndoAnimation();
  void CastNextAnimation();
  static bool CheckIfPreviousCardParentIsStock(const CardInfo& info);
  static bool CheckIfCurrentParentIsStock(const CardInfo& info);

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void RunQueuedUndo(int history);
  void DropHistory();
  // Sends the card back to where the snapshot had it, or, when it is still in that pile, puts it
  // back in its row.
  void ReturnCard(Card& card, const CardInfo& info);
  void EndRewind();

  // FinishUndoAnimation for this rewind only: a card's callback left from an earlier rewind
  // counts nothing down.
  std::function<void()> FinishCallback();

  // Counts the histories dropped, so that a queued undo knows whether its own is still there.
  int history_ = 0;
  // The rewind under way and the queue's ticket its end presents.
  bool rewinding_ = false;
  std::uint64_t rewind_ = 0;
  std::uint64_t undoTicket_ = 0;
};
