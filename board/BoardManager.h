#pragma once

#include <array>
#include <memory>
#include <vector>

#include "animation/Countdown.h"
#include "board/AutofitCard.h"
#include "board/BoardMove.h"
#include "board/MoveHistory.h"
#include "board/WinPresentation.h"
#include "klondike/Deal.h"
#include "platform/FadeGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"

class AnimationQueueController;
class Card;
class Foundation;
class Stock;
class Tableau;
class Waste;

// Owns the board: the 52 cards, the seeded shuffle and the deal, the life of one game, the lock
// against input, and the queries of which cards lie where.
class BoardManager : public platform::Component, public platform::OnePerScene<BoardManager> {
 public:
  // The board-scene starts, counted in the store; the first start shows the tutorial.
  static constexpr const char* kBoardStartsKey = "gameplayedd";

  bool isGameWon = false;
  std::string cardPrefab;  // template path
  std::vector<platform::Node*> cardsPool;
  bool isReplay = false;
  std::array<Tableau*, 7> tableaus{};
  std::array<Foundation*, 4> foundations{};
  Waste* waste = nullptr;
  Stock* stock = nullptr;
  platform::FadeGroup* canvasGroup = nullptr;
  std::unique_ptr<AutofitCard> autofitCard;
  AnimationQueueController* animationQueueController = nullptr;
  bool tableauCardsExposed = false;
  bool probablyLostGameContinued = false;
  platform::TaskHandle dealCardsCoroutine;
  // The deal's hold on the animation queue, which the last dealt card's landing ends.
  std::uint64_t dealTicket = 0;
  platform::Node* scoresummury = nullptr;
  platform::Node* timepanel = nullptr;
  platform::Node* winparticles = nullptr;
  platform::Image* winimage = nullptr;
  int launchcount = 0;
  // A board of the player's own, counted among the games played (the first shows the tutorial);
  // a board that plays itself is not.
  bool countsGame = true;
  platform::Node* tutopanel = nullptr;
  bool autocompleteStarted = false;  // nothing sets it
  bool pass = false;
  // The layers above the board, which the scene that builds it hands over: the undo history and
  // the match's countdown.
  MoveHistory* history = nullptr;
  Countdown* countdown = nullptr;

  void NewGame();
  void Replay();
  void ContinueGame() { probablyLostGameContinued = true; }
  void ResetState();
  void LockBoard();
  void UnlockBoard();
  void LockBoardForOneFrame();
  bool FoundationsComplete() const;
  bool CheckIfGameComplete();
  void FinishGame();
  bool TryAutoFitCard(Card& card) { return autofitCard->TryAutoFitCard(card); }
  bool CheckIfGameCanBeAutocomplete();
  // Starts the automatic finish and the win image, once per board.
  void autoauto();
  // The one place a certain move is recorded: see the top of BoardManager.cpp.
  void RecordMove(const BoardMove& move);
  // The undo history of the board of the scene, if there is one.
  static MoveHistory* History();
  // Lands at once every card whose flight the animation queue waits for (a dropped card, a card
  // sent back, a tap-to-move).
  void LandCardsInFlight();

  std::vector<Card*> GetOnTopTableauCards(std::vector<platform::Node*>& emptyTabelau) const;
  std::vector<Card*> GetOnTopTableauCards() const;
  std::vector<Card*> GetFoundationCards(std::vector<platform::Node*>& emptyFoundation) const;
  std::vector<Card*> GetCurrentWasteCards(bool searchAllStockAndWaste) const;

  void PrepareObjectsPool();
  void BackCardsToInitialState();
  // Shuffles the pool as the rules core does, the nodes following their cards.
  void ShuffleCards();
  bool CheckIfGameIsPossibleToPlay() const;
  void CardDealt();

  const platform::MessageTable* Messages() const override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override { win_.Stop(); }

 private:
  static platform::Task DealCards(BoardManager* self);
  // The pool's cards in pool order; the pool must hold the whole deck.
  klondike::Pool Pool() const;

  WinPresentation win_;
};
