#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Node.h"
#include "platform/PointerInput.h"
#include "platform/Text.h"

class AnimationQueueController;
class Waste;

// The face-down pile: a tap draws one card, or three in draw-three mode, onto the waste; on an
// empty stock it turns the waste back over, within the limits of the scoring type.
class Stock : public platform::Component, public platform::TapHandler {
 public:
  int stockLimit = 0;
  platform::Node* stockGraphics = nullptr;
  Waste* waste = nullptr;
  platform::Image* stockImage = nullptr;
  AnimationQueueController* animationQueueController = nullptr;
  platform::Node* refreshImage = nullptr;
  float noOfAnimations = 0;
  std::vector<platform::Node*> wasteOrderList;
  platform::Node* undoHolder = nullptr;
  bool sortStock = false;
  bool stockState = false;
  platform::LayoutElement* layoutElement = nullptr;
  platform::Text* uppertext = nullptr;
  platform::Text* lowertext = nullptr;
  int stocklimitrate = 0;

  // The tap under way (a draw or a recycling) and the queue's ticket its end presents.
  bool drawing = false;
  std::uint64_t drawTicket = 0;
  platform::TaskHandle drawTask;

  void OnTap(const platform::PointerEvent& e) override;
  void GetCard();
  void ReturnCardsFromWasteToStock();
  void FinishReturnWasteAnimation();
  void RestoreGoodStockOrder();
  void ResetStockCardsPos();
  void RefreshStockState(bool state, bool shouldRefreshImage);
  void RefreshStockRefreshImage();
  bool IsStockEmpty() const { return GetNode().ChildCount() == 0; }
  void ShowStock();
  void HideStock();
  void CheckStockState() { RefreshStockState(false, true); }
  void RefreshStockSize();
  void ResetState();

  const platform::MessageTable* Messages() const override;

 protected:
  void OnStart() override;

 private:
  static platform::Task DrawCards(Stock* self, int n);
  std::uint64_t draw_ = 0;  // counts the taps, so a callback knows its own
  bool wasteLaidOut_ = false;
  // FinishReturnWasteAnimation for this tap only: a callback left from an earlier tap counts
  // nothing down, and the waste's layout, which several landings may bring, counts once.
  std::function<void()> FinishCallback();
  std::function<void()> WasteLaidOutCallback();
  // The tap is over: its animations counted out, or the tap did nothing.
  void EndDraw();
};
