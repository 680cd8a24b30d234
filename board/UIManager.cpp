#include "board/UIManager.h"

#include "animation/AnimationQueueController.h"
#include "animation/IHUD.h"
#include "board/Messages.h"
#include "platform/Engine.h"

void UIManager::OnCreate() {
  UIScreens = GetNode().GetComponentsInChildren<IHUD>(true);
  animationQueueController = GetScene().FindObjectOfType<AnimationQueueController>();
  for (IHUD* screen : UIScreens)
    screen->SetActive(true);
}

void UIManager::ResetGameState() {
  GetNode().BroadcastMessage(msg::ResetState);
  if (animationQueueController != nullptr)
    animationQueueController->ResetState();
}
