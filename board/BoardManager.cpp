// The road of one move, from the drop to the landing:
//
//  1. Judged. A card let go over a pile reaches its `OnDrop` (Tableau, Foundation), which asks
//     `OnCardDrop` → `Judge`: the core's rules of acceptance (`TryPutDroppedCard...`), its points
//     table (`CalculatePoints`), and `DropZone::MoveHere` for the face-down card the move leaves on
//     top of its column. A tap takes the same road: `Card::ClickOnCard` → `AutofitCard` picks the
//     pile and calls its `OnCardDrop`. The judgement is a `BoardMove`.
//  2. Recorded, here, once per accepted move (`DropZone::AcceptCard` → `RecordMove`): the sound
//     of a gain, the points with their label and the Vegas score, the move counted, the check for
//     the automatic finish, the undo history told, and the exposed card turned over for its
//     points. A draw from the stock is recorded the same way (`Stock::GetCard`).
//  3. Flown. `Draggable::EndDrag` sends the card to the pile that accepted it, or home; the
//     animation queue holds until it lands. A card that came home takes back the snapshot that
//     its lift made.
//  4. Landed. `Draggable::FinishCardAnim` gives the card to its pile (`DropZone::AssignNewChild`,
//     the drop sound), and `RefreshThisZone` checks for the automatic finish again, lays the pile
//     out and releases the queue.
#include "board/BoardManager.h"

#include <algorithm>

#include "animation/AnimationQueueController.h"
#include "animation/BehaviourSettings.h"
#include "animation/Constants.h"
#include "animation/Messages.h"
#include "animation/SoundManager.h"
#include "board/BoardValue.h"
#include "board/Card.h"
#include "board/Foundation.h"
#include "board/Stock.h"
#include "board/Tableau.h"
#include "board/UIManager.h"
#include "board/Waste.h"
#include "klondike/Deal.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Tweens.h"
#include "scoring/MatchStatistics.h"

using platform::Node;

namespace {

template <class Pile, std::size_t N>
bool GatherSortedByName(const platform::Scene& scene, std::array<Pile*, N>& out) {
  auto found = scene.FindObjectsOfType<Pile>();
  std::sort(found.begin(), found.end(),
            [](const Pile* a, const Pile* b) { return a->GetNode().name < b->GetNode().name; });
  out.fill(nullptr);
  for (std::size_t i = 0; i < std::min(N, found.size()); ++i)
    out[i] = found[i];
  return found.size() == N;
}

Card* TopCard(const Node& pile) {
  return pile.ChildCount() > 0 ? pile.Child(pile.ChildCount() - 1)->GetComponent<Card>() : nullptr;
}

// A pile as the score's ledger names it; "" for none.
std::string PileName(const platform::Node* pile) {
  return pile != nullptr ? pile->name : "";
}

}  // namespace

void BoardManager::OnCreate() {
  cardPrefab = "CardPrefabs/CardPrefab";
  if (!GetEngine().resources.HasTemplate(cardPrefab)) {
    platform::Log::Error("No card template at \"" + cardPrefab + "\"");
  }
  if (!GatherSortedByName(GetScene(), tableaus)) {
    platform::Log::Error("The board needs " + std::to_string(tableaus.size()) + " tableau columns");
  }
  if (!GatherSortedByName(GetScene(), foundations)) {
    platform::Log::Error("The board needs " + std::to_string(foundations.size()) + " foundations");
  }
  animationQueueController = GetScene().FindObjectOfType<AnimationQueueController>();
  waste = GetScene().FindObjectOfType<Waste>();
  stock = GetScene().FindObjectOfType<Stock>();
  canvasGroup = GetNode().GetComponent<platform::FadeGroup>();
  autofitCard = std::make_unique<AutofitCard>();
  if (winimage != nullptr)
    winimage->GetNode().localScale = {0, 0, 0};
}

void BoardManager::OnStart() {
  PrepareObjectsPool();
  ResetState();
  if (!countsGame)
    return;
  platform::KeyValueStore& store = GetEngine().Store();
  launchcount = store.GetInt(kBoardStartsKey, 0) + 1;
  store.SetInt(kBoardStartsKey, launchcount);
  store.Save();
  if (launchcount == 1 && tutopanel != nullptr)
    tutopanel->SetActive(true);
}

void BoardManager::PrepareObjectsPool() {
  for (const klondike::Card value : klondike::CreationOrder()) {
    Node* node = GetEngine().resources.Instantiate(cardPrefab, GetNode());
    Card* card = node != nullptr ? node->GetComponent<Card>() : nullptr;
    if (card == nullptr) {
      platform::Log::Error("The card template made no card");
      return;
    }
    card->cardID = value.cardID();
    card->cardValue = static_cast<Enums::CardValue>(value.cardValue);
    card->cardColor = static_cast<Enums::CardColor>(value.cardColor);
    node->name = klondike::Name(value);
    cardsPool.push_back(node);
  }
  BackCardsToInitialState();
}

void BoardManager::BackCardsToInitialState() {
  if (stock == nullptr)
    return;
  for (Node* card : cardsPool) {
    card->SetParent(&stock->GetNode(), true);
    card->SetAnchoredPosition({0, 0});
    card->localScale = {1, 1, 1};
    card->SetAsLastSibling();
  }
}

void BoardManager::ResetState() {
  isGameWon = false;
  tableauCardsExposed = false;
  probablyLostGameContinued = false;
  // The last game's win is over: its badge and sparks go, and so do the foundations' sparks.
  win_.Clear();
  for (Node* root : GetScene().Roots()) {
    if (root->name == Foundation::kParticlesRoot)
      root->Destroy();
  }
  if (!isReplay)
    ShuffleCards();
  BackCardsToInitialState();
  if (history != nullptr)
    history->SetGameCardsSet(cardsPool);
  if (dealCardsCoroutine)
    StopTask(dealCardsCoroutine);
  dealCardsCoroutine = StartTask(DealCards(this));
}

void BoardManager::NewGame() {
  isReplay = false;
  if (UIManager* ui = UIManager::instance())
    ui->ResetGameState();
}

void BoardManager::Replay() {
  isReplay = true;
  if (UIManager* ui = UIManager::instance())
    ui->ResetGameState();
}

void BoardManager::ShuffleCards() {
  if (cardsPool.size() != klondike::CARDS_IN_DECK)
    return;
  std::array<Node*, klondike::CARDS_IN_DECK> byCard{};
  for (Node* node : cardsPool)
    byCard[static_cast<std::size_t>(ReadCard(*node->GetComponent<Card>()).cardID())] = node;
  klondike::Pool pool = Pool();
  TournamentRandom random(GetEngine().TournamentPlatform());
  klondike::ShuffleCards(pool, random);
  for (std::size_t i = 0; i < pool.size(); ++i)
    cardsPool[i] = byCard[static_cast<std::size_t>(pool[i].cardID())];
}

bool BoardManager::CheckIfGameIsPossibleToPlay() const {
  return cardsPool.size() == klondike::CARDS_IN_DECK &&
         klondike::CheckIfGameIsPossibleToPlay(Pool());
}

klondike::Pool BoardManager::Pool() const {
  klondike::Pool pool;
  for (std::size_t i = 0; i < pool.size(); ++i)
    pool[i] = ReadCard(*cardsPool[i]->GetComponent<Card>());
  return pool;
}

platform::Task BoardManager::DealCards(BoardManager* self) {
  self->LockBoard();
  if (self->animationQueueController != nullptr)
    self->dealTicket = self->animationQueueController->Hold();
  co_await platform::WaitSeconds(0.1);
  const float s = BehaviourSettings::instance() != nullptr
                      ? BehaviourSettings::instance()->GetScaleFactor()
                      : 1;
  std::size_t index = 0;
  for (int c = 0; c < klondike::NUMBER_OF_TABLEAUS; ++c) {
    for (int r = 0; r <= c; ++r) {
      if (SoundManager* sounds = SoundManager::instance())
        sounds->PlayPickCardSound();
      if (index >= self->cardsPool.size() ||
          self->tableaus[static_cast<std::size_t>(c)] == nullptr) {
        co_return;
      }
      Node* node = self->cardsPool[index];
      Card* card = node->GetComponent<Card>();
      if (r == c)
        card->isReversed(false);
      node->SetParent(self->stock->GetNode().Parent(), true);
      card->SetReturnPoint(&self->tableaus[static_cast<std::size_t>(c)]->GetNode(),
                           {0, -static_cast<float>(r) * s, 0});
      card->MoveCard(Constants::MOVE_ANIM_TIME);
      // The tilt of a dealt card: up on edge and flat again while it flies.
      platform::Tweens* tweens = &self->GetEngine().tweens;
      tweens->Rotate(*node, {90, 0, 0}, 0.085f)
          .SetEase(platform::Ease::Linear)
          .OnComplete([tweens, node] {
            tweens->Rotate(*node, {0, 0, 0}, 0.085f).SetEase(platform::Ease::Linear);
          });
      const bool last = static_cast<int>(index) == klondike::STOCK_START_INDEX - 1;
      ++index;
      if (!last) {
        co_await platform::WaitSeconds(0.05);
      } else {
        card->OnAnimationFinishCB = [self] { self->CardDealt(); };
      }
    }
  }
  self->dealCardsCoroutine = {};
}

void BoardManager::CardDealt() {
  if (history != nullptr)
    history->ClearSaveList();
  UnlockBoard();
  if (countdown != nullptr)
    countdown->Run(false);
  if (SoundManager* sounds = SoundManager::instance())
    sounds->carddealt = true;
  // Last: the hints and undos asked for during the deal have waited for it, and the first of
  // them starts now, on a board that is unlocked and whose history is the new game's.
  if (animationQueueController != nullptr)
    animationQueueController->EndAction(dealTicket);
}

void BoardManager::LockBoard() {
  if (canvasGroup != nullptr)
    canvasGroup->receivesInput = false;
}

void BoardManager::UnlockBoard() {
  // A match whose time is up takes no more moves, whatever finishes after it.
  if (countdown != nullptr && countdown->TimeRemaining() <= 0)
    return;
  if (canvasGroup != nullptr)
    canvasGroup->receivesInput = true;
}

void BoardManager::LockBoardForOneFrame() {
  LockBoard();
  Invoke(msg::UnlockBoard, GetEngine().time.fixedDeltaTime);
}

bool BoardManager::FoundationsComplete() const {
  for (const Foundation* foundation : foundations) {
    if (foundation == nullptr || !foundation->CheckIsFoundationComplete())
      return false;
  }
  return true;
}

bool BoardManager::CheckIfGameComplete() {
  platform::Log::Info("Check If Game Complete");
  if (!FoundationsComplete()) {
    isGameWon = false;
    return false;
  }
  FinishGame();
  return true;
}

void BoardManager::FinishGame() {
  if (isGameWon)
    return;
  platform::Log::Info("Game Is Won");
  isGameWon = true;
  MatchStatistics* stats = MatchStatistics::instance();
  if (stats != nullptr && countdown != nullptr) {
    stats->AddTimeBonus(static_cast<int>(countdown->TimeRemaining()), timepanel);
  }
  UnlockBoard();
  if (scoresummury != nullptr)
    scoresummury->SetActive(true);
  if (stats != nullptr)
    stats->timeRun = false;
}

bool BoardManager::CheckIfGameCanBeAutocomplete() {
  // A board whose last card was just played by hand has no move left either: that is the win,
  // not a dead end, and it must reach the rest of the check.
  if (!probablyLostGameContinued && !tableauCardsExposed && !HasAnyMove(*this) &&
      !FoundationsComplete()) {
    platform::Log::Info("No More Moves");
    return false;
  }
  for (const Tableau* column : tableaus) {
    if (column != nullptr && !column->CheckIfTableauHasAllCardExposed()) {
      tableauCardsExposed = false;
      platform::Log::Info("Tableau Not Exposed");
      return false;
    }
  }
  if ((stock != nullptr && !stock->IsStockEmpty()) ||
      (waste != nullptr && !waste->IsWasteEmpty())) {
    platform::Log::Info("Stock Not Exposed");
    return false;
  }
  tableauCardsExposed = true;
  platform::Log::Info("Game Is Complete");
  GetScene().BroadcastMessage(msg::BoardFinishesItself);
  CheckIfGameComplete();
  if (countdown != nullptr)
    countdown->Run(false);
  Invoke(msg::autoauto, 0.2);
  return true;
}

void BoardManager::autoauto() {
  if (pass)
    return;
  GetScene().BroadcastMessage(msg::StartAutocomplete);
  pass = true;
  win_.Play(GetEngine().tweens, winimage, winparticles);
}

void BoardManager::RecordMove(const BoardMove& move) {
  MatchStatistics* stats = MatchStatistics::instance();
  SoundManager* sounds = SoundManager::instance();
  // Counted first, so that the ledger's lines of this move carry its number.
  if (stats != nullptr)
    stats->moves(stats->moves() + 1);
  if (!move.IsDraw()) {
    // A gain on a foundation is heard.
    const bool gain =
        move.to == klondike::PileKind::foundation &&
        (move.from == klondike::PileKind::waste || move.from == klondike::PileKind::tableau);
    if (gain && sounds != nullptr)
      sounds->playpositive();
    if (stats != nullptr) {
      stats->vegasScore += move.points.vegasScore;
      stats->AddScore(move.points.score, move.labelOrigin,
                      {move.card->GetNode().name, PileName(move.card->previousParent),
                       PileName(move.destination)});
    }
  }
  if (!autocompleteStarted)
    CheckIfGameCanBeAutocomplete();
  if (history != nullptr)
    history->MoveRecorded(move);
  if (move.exposed == nullptr)
    return;
  Card& exposed = *move.exposed;
  exposed.RotateCard(Constants::STOCK_ANIM_TIME);
  exposed.HoldQueueUntilTurned();
  // Face up from now on as far as the undo history goes: a move made while it still turns (a drag
  // of another card) must not take the turn back with it.
  exposed.lastGoodParametres.isReverse = false;
  if (stats != nullptr)
    stats->AddScore(klondike::TURN_OVER_CARD_POINTS, &move.card->GetNode(),
                    {exposed.GetNode().name, PileName(exposed.GetNode().Parent()), "turned over"});
  if (sounds != nullptr)
    sounds->PlayReverseCardSound();
}

MoveHistory* BoardManager::History() {
  const BoardManager* board = instance();
  return board != nullptr ? board->history : nullptr;
}

void BoardManager::LandCardsInFlight() {
  for (Node* node : cardsPool) {
    Card* card = node->GetComponent<Card>();
    if (card != nullptr && card->flightHold.Held())
      card->LandNow();
  }
}

std::vector<Card*> BoardManager::GetOnTopTableauCards(std::vector<Node*>& emptyTabelau) const {
  std::vector<Card*> out;
  emptyTabelau.clear();
  for (Tableau* column : tableaus) {
    if (column == nullptr)
      continue;
    if (Card* top = TopCard(column->GetNode())) {
      out.push_back(top);
    } else if (column->GetNode().ChildCount() == 0) {
      emptyTabelau.push_back(&column->GetNode());
    }
  }
  return out;
}

std::vector<Card*> BoardManager::GetOnTopTableauCards() const {
  std::vector<Node*> ignored;
  return GetOnTopTableauCards(ignored);
}

std::vector<Card*> BoardManager::GetFoundationCards(std::vector<Node*>& emptyFoundation) const {
  std::vector<Card*> out;
  emptyFoundation.clear();
  for (Foundation* foundation : foundations) {
    if (foundation == nullptr)
      continue;
    if (Card* top = TopCard(foundation->GetNode())) {
      out.push_back(top);
    } else if (foundation->GetNode().ChildCount() == 0) {
      emptyFoundation.push_back(&foundation->GetNode());
    }
  }
  return out;
}

std::vector<Card*> BoardManager::GetCurrentWasteCards(bool searchAllStockAndWaste) const {
  std::vector<Card*> out;
  if (waste == nullptr || waste->GetNode().ChildCount() == 0)
    return out;
  if (!searchAllStockAndWaste) {
    if (Card* top = TopCard(waste->GetNode()))
      out.push_back(top);
    return out;
  }
  for (Node* child : waste->GetNode().Children()) {
    if (Card* card = child->GetComponent<Card>())
      out.push_back(card);
  }
  return out;
}

const platform::MessageTable* BoardManager::Messages() const {
  static const auto table = platform::MessageTable::Of<BoardManager>({
      {msg::ResetState, &BoardManager::ResetState},
      {msg::UnlockBoard, &BoardManager::UnlockBoard},
      {msg::autoauto, &BoardManager::autoauto},
  });
  return &table;
}
