#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Task.h"

// The shell's actions: it counts the launches of the game (a welcome on the first, a request for
// a rating on the second), opens the store's page and other links, and shares the game.
// A launch is counted once a run, by the first of these to become active: the title screen comes
// back after every match and would otherwise count each return as a launch.
class MainFunctions : public platform::Component {
 public:
  static constexpr const char* kLaunchesKey = "Timeslaunched";

  std::int32_t launchcount = 0;
  platform::Node* rate2 = nullptr;
  platform::Node* welcomepanel = nullptr;
  // Shown for a moment when the share text went out: on a desktop the player has to be told it
  // is on the clipboard.
  platform::Node* sharednotice = nullptr;

  void Rate();
  void OpenLink(const std::string& link);
  void Share();

 protected:
  void OnStart() override;

 private:
  static platform::Task Sahrelink(MainFunctions* self);
  static platform::Task Notice(platform::Node* notice);
  bool CountedThisRun();
};
