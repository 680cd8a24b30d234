#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Message.h"
#include "platform/PointerInput.h"

// Keeps a reminder to come back scheduled: one 12 hours ahead at once and another every 10
// minutes while the game runs. Coming back to the game (its window gaining focus) cancels them
// all, so a player only hears from the game after 12 hours away. It lives for the whole run.
class Notification : public platform::Component,
                     public platform::OnePerScene<Notification>,
                     public platform::FocusHandler {
 public:
  static constexpr const char* kChannel = "channel_id";
  static constexpr double kRepeatSeconds = 600;
  static constexpr long long kAheadSeconds = 12 * 60 * 60;

  std::vector<std::string> Titles;
  std::vector<std::string> Subtitles;

  static constexpr platform::MessageName kRepeat{"RepeatNotification"};

  void SendNotification();
  void OnFocus(bool focused) override;
  const platform::MessageTable* Messages() const override;

 protected:
  void OnStart() override;

 private:
  // A delayed call that sends and calls itself again: the repetition of the whole run.
  void RepeatNotification();
};
