#pragma once

#include <string>

#include "platform/Notifications.h"
#include "platform/local/Spawn.h"

// The desktop's local reminders. They are kept in a file of the data folder (fire time, channel,
// title, text and icons, a line each), so those of the last run are still there at the next
// start; a reminder that comes due while the game runs is shown by the desktop's notification
// service (notify-send, started without a shell), or written to the log where none answers.
namespace platform {

class LocalNotifications : public RecordingNotifications {
 public:
  // An empty path keeps them in memory only.
  explicit LocalNotifications(std::string path, std::string sender = "notify-send");
  void Send(const LocalNotification& notification) override;
  void CancelAll() override;
  // Shows and forgets the ones due at `now`; the program calls it as it runs.
  void DeliverDue(const DateTime& now);
  void WaitForSenders() { helpers_.WaitAll(); }

 private:
  void Load();
  void Keep() const;
  void Show(const LocalNotification& notification);

  std::string path_;
  std::string sender_;
  Helpers helpers_;
  bool senderMissing_ = false;
};

}  // namespace platform
