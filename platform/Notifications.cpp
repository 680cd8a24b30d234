/*
 * Keeps channels and scheduled notifications in two in-memory lists; sending looks the channel up
 * first, so a channel must be registered before anything is sent on it.
 */
#include "platform/Notifications.h"

#include <algorithm>

#include "platform/Log.h"

namespace platform {

void RecordingNotifications::RegisterChannel(const NotificationChannel& channel) {
  auto same = std::find_if(channels_.begin(), channels_.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
  // Overwriting in place keeps one entry per id, at its first position.
  if (same != channels_.end())
    *same = channel;
  else
    channels_.push_back(channel);
}

void RecordingNotifications::Send(const LocalNotification& notification) {
  const bool known = std::any_of(channels_.begin(), channels_.end(),
                                 [&](const auto& c) { return c.id == notification.channel; });
  if (!known) {
    Log::Warning("Fail: no notification channel \"" + notification.channel + "\"");
    return;
  }
  scheduled_.push_back(notification);
}

}  // namespace platform
