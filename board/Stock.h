#pragma once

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
};
