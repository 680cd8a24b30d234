#pragma once

#include <functional>

#include "board/DropZone.h"
#include "platform/Tweens.h"

class Stock;

// The drawn cards, the top three fanned; only the top one can be picked up. Never a drop target.
class Waste : public DropZone {
 public:
  float offset = 50;
  std::function<void()> OnRefreshWaste;
  platform::FadeGroup* lighting = nullptr;
  Stock* stockga = nullptr;
  bool isFlickerInProgress = false;

  void OnDrop(const platform::PointerEvent&) override {}
  void AssignNewChild(platform::Node& child) override;
  void RefreshChildren();
  void Refresh();
  void RefreshCardsPos();
  void RegisterOnRefreshWasteAction(std::function<void()> callback) {
    OnRefreshWaste = std::move(callback);
  }
  bool IsWasteEmpty() const { return GetNode().ChildCount() == 0; }

  const platform::MessageTable* Messages() const override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Pulse();
};
