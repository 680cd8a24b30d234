/*
 * Registers the game's scenes by name and sets up two objects that live in the persistent scene,
 * the platform bridge and the reminders. It passes builder functions and loads no scene itself, so
 * it has to run before a scene is asked for by name.
 */
#include "scenes/GameScenes.h"

#include "platform/PlatformBridge.h"
#include "platform/local/LocalTournament.h"
#include "scenes/BoardScene.h"
#include "scenes/BootScene.h"
#include "scenes/GalleryScene.h"
#include "scenes/MenuScene.h"
#include "scenes/PlatformScreens.h"
#include "scenes/ProgressionRoomScene.h"
#include "scenes/TreasuresScene.h"
#include "scenes/WatchScene.h"
#include "shell/Notification.h"

using namespace platform;

void SetUpGameScenes(Engine& engine) {
  SceneManager& scenes = engine.scenes;
  scenes.AddToBuild("Boot", BuildBootScene);
  scenes.AddToBuild("Menu", BuildMenuScene);
  scenes.AddToBuild("Treasures", BuildTreasuresScene);
  scenes.AddToBuild(kBoardScene, BuildBoardScene);
  scenes.AddToBuild(LocalTournament::kLobbyScene, BuildLobbyScene);
  scenes.AddToBuild(LocalTournament::kResultsScene, BuildResultsScene);
  scenes.AddToBuild("ProgressionRoom", BuildProgressionRoomScene);
  scenes.AddToBuild("Gallery", BuildGalleryScene);
  scenes.AddToBuild(kWatchScene, BuildWatchScene);

  Node& bridge = scenes.PersistentScene().CreateRoot("PlatformBridge");
  auto& platformBridge = bridge.AddComponent<PlatformBridge>();
  // These names must match ones registered above. The board and watch scenes share constants with
  // their registration, but "Menu" and "ProgressionRoom" are written out twice, so a rename has to
  // change both places.
  platformBridge.gameScene = kBoardScene;
  platformBridge.startMenuScene = "Menu";
  platformBridge.progressionRoomScene = "ProgressionRoom";
  platformBridge.watchScene = kWatchScene;

  // One for the whole run, whichever scene comes first.
  auto& reminders =
      scenes.PersistentScene().CreateRoot("Notification").AddComponent<Notification>();
  reminders.Titles = {"Your table is waiting", "A new match is on", "Fancy a quick deal?"};
  reminders.Subtitles = {"Two minutes, one deal: beat today's best score.",
                         "The same deal as everyone else. Can you top them?",
                         "Your cards are shuffled and ready."};
}
