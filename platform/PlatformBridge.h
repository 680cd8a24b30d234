#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Tournament.h"

// The tournament platform's hold on the game's scenes: it lives in the scene that survives every
// load and turns what the platform tells into the scene it wants. Which scenes those are is the
// game's to set.
namespace platform {

class PlatformBridge : public Component, public TournamentEvents {
 public:
  std::string gameScene;
  std::string startMenuScene;
  std::string progressionRoomScene;
  std::string watchScene;  // the board that plays a winning line

  void MatchBegins() override;
  void PlatformLeft() override;
  void ProgressionRoomOpened() override;
  void WatchBegins() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace platform
