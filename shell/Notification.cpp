/*
 * Schedules local notifications with randomly picked texts through a delayed call that renews
 * itself, and cancels them when the game gains focus.
 */
#include "shell/Notification.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

const std::string& Pick(platform::OrdinaryRandom& random, const std::vector<std::string>& texts) {
  // Static because a reference is returned: an empty list yields this lasting empty string.
  static const std::string kNone;
  if (texts.empty())
    return kNone;
  return texts[static_cast<std::size_t>(random.Range(0, static_cast<int>(texts.size())))];
}

}  // namespace

const platform::MessageTable* Notification::Messages() const {
  static const auto table =
      platform::MessageTable::Of<Notification>({{kRepeat, &Notification::RepeatNotification}});
  return &table;
}

void Notification::OnStart() {
  RepeatNotification();
  SendNotification();
}

void Notification::RepeatNotification() {
  SendNotification();
  // The call goes by name, so kRepeat must keep its entry in the table from Messages().
  Invoke(kRepeat, kRepeatSeconds);
}

void Notification::SendNotification() {
  platform::Engine& engine = GetEngine();
  platform::NotificationService& service = engine.Notifications();
  service.RegisterChannel({kChannel, "Default Channel", "Generic notification", 3});
  platform::LocalNotification notification;
  notification.channel = kChannel;
  notification.title = Pick(engine.random, Titles);
  notification.text = Pick(engine.random, Subtitles);
  notification.smallIcon = "icon_0";
  notification.largeIcon = "icon_1";
  // Counted from the moment of sending: one sent 10 minutes into the run is due at 12 hours 10
  // minutes.
  notification.fireTime = engine.LocalClock().Now().Plus(kAheadSeconds);
  service.Send(notification);
}

void Notification::OnFocus(bool focused) {
  if (!focused)
    return;
  // The repeating call is not stopped, so new reminders follow within 600 seconds.
  GetEngine().Notifications().CancelAll();
  platform::Log::Info("Clear");
}
