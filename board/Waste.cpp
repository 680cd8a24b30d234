/*
 * Lays out the drawn cards and pulses a light while this pile is empty and the stock is not. An
 * arriving card schedules Refresh, which fans the cards and in turn schedules RefreshCardsPos,
 * which messages each child and then runs the registered callback. Both steps are scheduled by
 * message, so both need their entry in the table at the end.
 */
#include "board/Waste.h"

#include "animation/Messages.h"
#include "board/Card.h"
#include "board/Stock.h"
#include "platform/Engine.h"

using platform::Node;

void Waste::OnCreate() {
  DropZone::OnCreate();
  stockga = GetScene().FindObjectOfType<Stock>();
}

void Waste::AssignNewChild(Node& child) {
  DropZone::AssignNewChild(child);
  RefreshChildren();
}

void Waste::RefreshChildren() {
  // Several arrivals in quick succession share one layout.
  CancelInvoke(msg::Refresh);
  Invoke(msg::Refresh, GetEngine().time.fixedDeltaTime);
}

void Waste::Refresh() {
  // A report still pending from an earlier layout is dropped, so the callback waits for this one.
  CancelInvoke(msg::RefreshCardsPos);
  for (Node* child : GetNode().Children()) {
    if (child->tag != "RaycastHelper")
      continue;
    if (child == raycastHelper)
      raycastHelper = nullptr;  // gone; nothing may destroy it again
    // Detached before it is destroyed, so that the count taken below covers only the remaining
    // children.
    child->SetParent(nullptr, true);
    child->Destroy();
  }
  const int n = GetNode().ChildCount();
  for (int k = 0; k < n; ++k) {
    Node* card = GetNode().Child(k);
    card->SendMessage(msg::UnlockCard, false);
    // Steps to the left of the top card, at most two: with offset 50, five cards stand at -100,
    // -100, -100, -50 and 0.
    int a = 2;
    if (k == n - 1) {
      card->SendMessage(msg::UnlockCard, true);
      a = 0;
    } else if (k == n - 2) {
      a = 1;
    }
    card->localPosition = {-static_cast<float>(a) * offset, 0, 0};
  }
  Invoke(msg::RefreshCardsPos, GetEngine().time.deltaTime + 0.0625);
}

void Waste::RefreshCardsPos() {
  for (Node* child : GetNode().Children())
    child->SendMessage(msg::SetLastGoodParametres);
  // A copy runs: the callback may replace or clear the field while it runs.
  if (const std::function<void()> callback = OnRefreshWaste)
    callback();
}

void Waste::OnUpdate() {
  if (lighting == nullptr)
    return;
  const bool empty = GetNode().ChildCount() == 0;
  if (empty && !isFlickerInProgress && stockga != nullptr && !stockga->IsStockEmpty()) {
    isFlickerInProgress = true;
    lighting->GetNode().SetActive(true);
    Pulse();
  } else if (!empty && isFlickerInProgress) {
    isFlickerInProgress = false;
    lighting->GetNode().SetActive(false);
    GetEngine().tweens.KillTarget(lighting);
  }
}

// One round takes 0.7 + 0.2 + 0.7 = 1.6 s and then starts the next, so OnUpdate has to kill the
// tweens to end it.
void Waste::Pulse() {
  platform::Tweens& tweens = GetEngine().tweens;
  tweens.Alpha(*lighting, 0, 0.7f).SetEase(platform::Ease::InOutQuad).OnComplete([this] {
    GetEngine()
        .tweens.Alpha(*lighting, 1, 0.7f)
        .SetDelay(0.2f)
        .SetEase(platform::Ease::InOutQuad)
        .OnComplete([this] { Pulse(); });
  });
}

const platform::MessageTable* Waste::Messages() const {
  static const auto table = platform::MessageTable::Of<Waste>(
      {
          {msg::Refresh, &Waste::Refresh},
          {msg::RefreshCardsPos, &Waste::RefreshCardsPos},
      },
      DropZone::Messages());
  return &table;
}
