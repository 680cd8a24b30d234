#include "board/UIManager.h"

#include "animation/AnimationQueueController.h"
#include "animation/IHUD.h"
#include "animation/Messages.h"
#include "platform/Engine.h"

void UIManager::OnCreate() {
  UIScreens = GetNode().GetComponentsInChildren<IHUD>(true);
  animationQueueController = GetScene().FindObjectOfType<AnimationQueueController>();
  for (IHUD* screen : UIScreens)
    screen->SetActive(true);
}

void UIManager::ResetGameState() {
  // The queue first: the cards' reset ends their flights, which must not start a waiting action
  // in the middle of it, and the new deal's hold on the queue must outlive the reset.
  if (animationQueueController != nullptr)
    animationQueueController->ResetState();
  GetNode().BroadcastMessage(msg::ResetState);
}
