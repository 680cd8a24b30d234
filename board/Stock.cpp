/*
 * Draws cards from the stock to the waste, and brings the waste back when the stock is empty. A
 * tap queues GetCard, which snapshots the board and starts DrawCards. Turns, flights and the
 * waste's layout are counted in noOfAnimations and report through callbacks to
 * FinishReturnWasteAnimation; the last report refreshes the stock and ends the queue's action.
 * Each draw has its own number, so reports from an earlier one change nothing.
 */
#include "board/Stock.h"

#include "animation/AnimationQueueController.h"
#include "animation/Constants.h"
#include "animation/Messages.h"
#include "animation/SoundManager.h"
#include "board/BoardManager.h"
#include "board/Card.h"
#include "board/Waste.h"
#include "klondike/Points.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "scoring/MatchStatistics.h"

using platform::Node;

void Stock::OnStart() {
  waste = GetScene().FindObjectOfType<Waste>();
  animationQueueController = GetScene().FindObjectOfType<AnimationQueueController>();
  stockImage = GetNode().GetComponent<platform::Image>();
  layoutElement = GetNode().GetComponent<platform::LayoutElement>();
  if (Node* parent = GetNode().Parent())
    stockGraphics = parent->Find("Graphics");
  wasteOrderList.clear();
  undoHolder = GetScene().FindWithTag("UndoHolder");
  refreshImage = GetScene().FindByName("ResetStock");
  ResetState();
}

void Stock::ResetState() {
  // A draw cut short by a new deal ends here: its cards are being dealt anew.
  StopTask(drawTask);
  drawTask = {};
  // Cleared directly rather than through EndDraw, so no queue action is ended here; callbacks
  // still to come find no draw going on and do nothing.
  drawing = false;
  noOfAnimations = 0;
  sortStock = false;
  if (waste != nullptr)
    waste->OnRefreshWaste = nullptr;
  RefreshStockState(true, true);
  const MatchStatistics* stats = MatchStatistics::instance();
  stockLimit = stats != nullptr && stats->isDraw3 ? 3 : 1;
}

void Stock::OnTap(const platform::PointerEvent&) {
  if (animationQueueController == nullptr)
    return;
  animationQueueController->AddActionToQueue({ActionName::GetCard, [this] { GetCard(); }});
}

std::function<void()> Stock::FinishCallback() {
  // The number is captured by value: a callback made in draw 4 that fires during draw 5 finds them
  // unequal and leaves the new count alone.
  return [this, draw = draw_] {
    if (drawing && draw == draw_)
      FinishReturnWasteAnimation();
  };
}

std::function<void()> Stock::WasteLaidOutCallback() {
  wasteLaidOut_ = false;
  return [this, draw = draw_] {
    // The waste may be laid out more than once in a draw, but GetCard counts a single step for it,
    // so only the first report gets through.
    if (!wasteLaidOut_ && drawing && draw == draw_) {
      wasteLaidOut_ = true;
      FinishReturnWasteAnimation();
    }
  };
}

void Stock::EndDraw() {
  // Makes a second call harmless: the ticket is ended once per draw.
  if (!drawing)
    return;
  drawing = false;
  // Left in place, the waste would count the next re-layout toward a tap that is over.
  if (waste != nullptr)
    waste->OnRefreshWaste = nullptr;
  if (animationQueueController != nullptr)
    animationQueueController->EndAction(drawTicket);
}

void Stock::GetCard() {
  MatchStatistics* stats = MatchStatistics::instance();
  const int n = stats != nullptr && stats->isDraw3 ? 3 : 1;
  ++draw_;
  drawing = true;
  // The automatic finish draws outside the queue, with no action of its own to end: 0 then.
  drawTicket = animationQueueController != nullptr ? animationQueueController->CurrentAction() : 0;
  if (waste != nullptr)
    waste->OnRefreshWaste = WasteLaidOutCallback();
  // This 1 stands for the waste's layout. Each card drawn adds 2, for its turn and its flight, so
  // three cards make 7 steps.
  noOfAnimations = 1;
  if (BoardManager* board = BoardManager::instance()) {
    // Saved before anything moves, so that undo leads back to the board before the tap.
    // ReturnCardsFromWasteToStock removes the snapshot if nothing is recycled.
    if (board->history != nullptr)
      board->history->Save();
    BoardMove draw;
    draw.accepted = true;
    draw.destination = waste != nullptr ? &waste->GetNode() : nullptr;
    board->RecordMove(draw);
  }
  StopTask(drawTask);
  drawTask = StartTask(DrawCards(this, n));
}

platform::Task Stock::DrawCards(Stock* self, int n) {
  for (int i = 0; i < n; ++i) {
    Node& node = self->GetNode();
    if (node.ChildCount() == 0) {
      // Only a stock that was empty from the start recycles. Running out later just ends the draw:
      // with two cards left, a draw of three gives two.
      if (i == 0)
        self->ReturnCardsFromWasteToStock();
      co_return;
    }
    if (node.ChildCount() == 1)
      self->RefreshStockState(false, true);
    platform::Log::Info("Show Card");
    if (self->animationQueueController != nullptr) {
      self->animationQueueController->SetAnimationStatus(AnimationStatus::inProgress);
    }
    if (SoundManager* sounds = SoundManager::instance())
      sounds->PlayPickCardSound();
    Card* card = node.Child(0)->GetComponent<Card>();
    card->GetNode().SetParent(self->undoHolder, true);
    card->SetReturnPoint(&self->waste->GetNode(), {});
    card->OnReverseAnimationFinishCB = self->FinishCallback();
    // Counted before the turn starts, as the flight is below, so that a step can't report before
    // it is in the count.
    self->noOfAnimations += 1;
    card->RotateCard(0.0625f);
    // The one pause per card: the turn begins at once, the flight after it, and the next card
    // follows straight on, 0.05 seconds behind.
    co_await platform::WaitSeconds(0.05);
    card->OnAnimationFinishCB = self->FinishCallback();
    self->noOfAnimations += 1;
    card->MoveCard(0.0625f);
  }
}

void Stock::ReturnCardsFromWasteToStock() {
  MatchStatistics* stats = MatchStatistics::instance();
  stockLimit -= 1;
  if (stats != nullptr)
    stats->moves(stats->moves() - 1);
  platform::Log::Info("Restarts Stock");
  // The limit was lowered just above, so a Vegas game starting at 3 recycles at 2 and at 1 and is
  // refused at 0; one starting at 1 is refused the first time.
  if (stats != nullptr && stats->IsVegasGame() && stockLimit <= 0) {
    stockLimit = 0;
    RefreshStockState(false, true);
    if (MoveHistory* history = BoardManager::History())
      history->RemoveLastSave();
    EndDraw();
    return;
  }
  stocklimitrate += 1;
  if (waste != nullptr && !waste->IsWasteEmpty()) {
    const char* upper = stocklimitrate == 1 ? "2 free" : stocklimitrate == 2 ? "1 free" : "20";
    const char* lower = stocklimitrate == 1 ? "Draws" : stocklimitrate == 2 ? "Draw" : "points";
    if (uppertext != nullptr)
      uppertext->text = upper;
    if (lowertext != nullptr)
      lowertext->text = lower;
    if (stats != nullptr) {
      if (const int penalty = klondike::RecyclingPenalty(stocklimitrate, stats->finalscore))
        stats->AddScore(penalty, &GetNode(), {"", "recycle", "recycle"});
    }
  }
  // The waste's cards only: while a drag goes on, the waste also holds its drop helper.
  std::vector<Card*> cards;
  // Listed before any card moves, because the reparenting below changes the waste's children.
  if (waste != nullptr) {
    for (Node* child : waste->GetNode().Children()) {
      if (Card* card = child->GetComponent<Card>())
        cards.push_back(card);
    }
  }
  const int k = static_cast<int>(cards.size());
  wasteOrderList.clear();
  // A recycling waits for its cards alone; the emptied waste's layout must not count.
  if (waste != nullptr)
    waste->OnRefreshWaste = nullptr;
  if (k > 0) {
    if (SoundManager* sounds = SoundManager::instance())
      sounds->PlayPickCardSound();
    // Replaces the count GetCard began. It holds the k flights in advance and the loop adds k
    // turns, so 5 cards make 10 steps, and early finishers can't bring it to 0 while others are
    // still being started.
    noOfAnimations = static_cast<float>(k);
    if (animationQueueController != nullptr) {
      animationQueueController->SetAnimationStatus(AnimationStatus::inProgress);
    }
    sortStock = true;
    for (Card* card : cards) {
      Node* node = &card->GetNode();
      wasteOrderList.push_back(node);
      node->SetParent(GetNode().Parent(), true);
      card->SetReturnPoint(&GetNode(), {});
      card->OnReverseAnimationFinishCB = FinishCallback();
      noOfAnimations += 1;
      card->RotateCard(Constants::STOCK_ANIM_TIME);
      card->OnAnimationFinishCB = FinishCallback();
      card->MoveCard(0.25f);
    }
  } else {
    // With no card to fly, no callback will come, so the draw has to be ended here.
    EndDraw();
    RefreshStockState(false, true);
    if (MoveHistory* history = BoardManager::History())
      history->RemoveLastSave();
  }
}

void Stock::FinishReturnWasteAnimation() {
  noOfAnimations -= 1;
  if (noOfAnimations > 0)
    return;
  RefreshStockState(false, true);
  if (sortStock)
    RestoreGoodStockOrder();
  EndDraw();
}

void Stock::RestoreGoodStockOrder() {
  sortStock = false;
  // Flights may finish in any order, so the order noted at the start is put back: the waste's
  // first card becomes the stock's first child, which DrawCards takes next.
  for (Node* node : wasteOrderList) {
    node->SetParent(&GetNode(), true);
    node->SetAsLastSibling();
  }
  ResetStockCardsPos();
}

void Stock::ResetStockCardsPos() {
  for (Node* card : GetNode().Children())
    card->localPosition = {};
}

void Stock::RefreshStockState(bool state, bool shouldRefreshImage) {
  if (state != stockState) {
    stockState = state;
    if (stockImage != nullptr)
      stockImage->color = {1, 1, 1, state ? 1.0f : 0.0f};
  }
  // An empty stock overrules the state asked for: even a call with true ends with the state false
  // and the image clear.
  if (IsStockEmpty()) {
    if (stockImage != nullptr)
      stockImage->color.a = 0;
    stockState = false;
  }
  if (shouldRefreshImage)
    RefreshStockRefreshImage();
}

void Stock::RefreshStockRefreshImage() {
  if (refreshImage == nullptr)
    return;
  const MatchStatistics* stats = MatchStatistics::instance();
  const bool vegas = stats != nullptr && stats->IsVegasGame();
  // Above 1 rather than 0, because recycling lowers the limit before testing it: at 1, the next
  // attempt in a Vegas game would be refused.
  refreshImage->SetActive(!stockState && (!vegas || stockLimit > 1));
  // With both piles empty there is nothing to recycle, whatever the limit allows.
  if (IsStockEmpty() && (waste == nullptr || waste->IsWasteEmpty()))
    refreshImage->SetActive(false);
}

void Stock::ShowStock() {
  if (stockImage != nullptr)
    stockImage->color.a = 1;
}

void Stock::HideStock() {
  if (stockImage != nullptr)
    stockImage->color.a = 0;
}

void Stock::RefreshStockSize() {
  if (layoutElement != nullptr) {
    GetNode().sizeDelta = {layoutElement->minWidth, layoutElement->minHeight};
  }
  GetNode().localPosition = {};
}

const platform::MessageTable* Stock::Messages() const {
  static const auto table = platform::MessageTable::Of<Stock>({
      {msg::ResetState, &Stock::ResetState},
  });
  return &table;
}
