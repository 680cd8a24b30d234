#include "app/BoardAtRest.h"

#include <vector>

#include "animation/AnimationQueueController.h"
#include "animation/Messages.h"
#include "app/BoardProbe.h"
#include "board/BoardManager.h"
#include "board/Card.h"
#include "platform/Engine.h"

bool BoardStarted() {
  const BoardManager* manager = BoardManager::instance();
  return manager != nullptr && !manager->cardsPool.empty();
}

std::string WhyNotAtRest(const platform::Engine& engine) {
  if (!BoardStarted())
    return "the board has not started";
  const BoardManager* manager = BoardManager::instance();
  std::vector<std::string> busy;
  if (const AnimationQueueController* queue = AnimationQueueController::instance()) {
    if (queue->animationStatus != AnimationStatus::none) {
      busy.push_back("the animation queue runs \"" +
                     std::string(ActionText(queue->lastRunAnimation)) + "\"");
    }
    if (!queue->actionQueue.empty())
      busy.push_back("actions waiting: " + std::to_string(queue->actionQueue.size()));
    if (queue->cardsInMove() > 0)
      busy.push_back("cards in move: " + std::to_string(queue->cardsInMove()));
  }
  if (engine.scheduler.IsRunning(manager->dealCardsCoroutine))
    busy.push_back("the deal runs");
  // The board's own animations (a flip, a grow, an overlay still fading after a hint) are tasks;
  // the board is at rest only once they have all ended.
  if (const int tasks = engine.scheduler.RunningCount(); tasks > 0)
    busy.push_back(std::to_string(tasks) + " animations running");
  const BoardProbe board(engine);
  for (const Card* card : board.Cards()) {
    // A card set aside out of sight (a test's parking) does not fly.
    if (!board.InPile(*card) && card->GetNode().ActiveInHierarchy())
      busy.push_back(card->GetNode().name + " is in flight");
    // A landing ends a frame later, when the pile lays it out and its callback runs.
    else if (card->IsInvoking(msg::RefreshThisZone))
      busy.push_back(card->GetNode().name + " is landing");
  }
  std::string text;
  for (const std::string& reason : busy)
    text += (text.empty() ? "" : ", ") + reason;
  return text;
}
