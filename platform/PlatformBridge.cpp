/*
 * Registers itself for the tournament platform's events while it exists and answers them by
 * loading the scene the game named for each.
 */
#include "platform/PlatformBridge.h"

#include "platform/Engine.h"

namespace platform {

void PlatformBridge::OnCreate() {
  GetEngine().TournamentPlatform().SetEvents(this);
}

void PlatformBridge::OnDestroy() {
  // Without this the platform would keep a pointer to a destroyed component.
  if (Tournament* tournament = GetEngine().TournamentIfSet())
    tournament->SetEvents(nullptr);
}

void PlatformBridge::MatchBegins() {
  GetEngine().scenes.LoadScene(gameScene);
}

void PlatformBridge::PlatformLeft() {
  GetEngine().scenes.LoadScene(startMenuScene);
}

void PlatformBridge::ProgressionRoomOpened() {
  GetEngine().scenes.LoadScene(progressionRoomScene);
}

void PlatformBridge::WatchBegins() {
  GetEngine().scenes.LoadScene(watchScene);
}

}  // namespace platform
