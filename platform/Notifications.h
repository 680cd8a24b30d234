#pragma once

#include <string>
#include <vector>

#include "platform/DateTime.h"

// Local reminders: channels, notifications scheduled for a local time, and cancelling them all.
// The recording form keeps them in memory (tests, headless runs); the desktop's keeps them in the
// data folder and shows the due ones.
namespace platform {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // none 0, low 2, default 3, high 4
};

struct LocalNotification {
  std::string channel;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  DateTime fireTime;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  // Registering a channel again replaces it.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Refused, with a log line, on a channel that was never registered.
  virtual void Send(const LocalNotification& notification) = 0;
  // The scheduled ones and the shown ones alike.
  virtual void CancelAll() = 0;
  virtual const std::vector<NotificationChannel>& Channels() const = 0;
  virtual const std::vector<LocalNotification>& Scheduled() const = 0;
};

class RecordingNotifications : public NotificationService {
 public:
  void RegisterChannel(const NotificationChannel& channel) override;
  void Send(const LocalNotification& notification) override;
  void CancelAll() override { scheduled_.clear(); }
  const std::vector<NotificationChannel>& Channels() const override { return channels_; }
  const std::vector<LocalNotification>& Scheduled() const override { return scheduled_; }

 protected:
  std::vector<NotificationChannel> channels_;
  std::vector<LocalNotification> scheduled_;
};

}  // namespace platform
