/*
 * Checks reminders at two levels. The first tests run the shell and look at what its Notification
 * component schedules, when it repeats and what clears the list. The later ones use
 * LocalNotifications directly: reminders are sent to a registered channel, kept in a file that a
 * new object reads back, and handed to a desktop program, or to the log, once DeliverDue is given
 * a time at or past theirs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/local/LocalNotifications.h"
#include "shell/Notification.h"
#include "tests/shell/ShellFixture.h"
#include "tests/shell/StandIn.h"

namespace fs = std::filesystem;

namespace {

// Builds options that start the scenario at a fixed date, so fire times can be compared as exact
// text. The date must parse, as the result is dereferenced unchecked.
ScenarioOptions At(const char* date) {
  ScenarioOptions options;
  options.date = *platform::DateTime::Parse(date);
  return options;
}

TEST(NotificationTest, ARunSchedulesTwoAtOnceAndOneEveryTenMinutesTwelveHoursAhead) {
  Shell shell(At("2026-03-02 09:00:00"));
  shell.Play("frames 1\n");
  auto scheduled = shell.State()["notifications"];
  ASSERT_EQ(scheduled.size(), 2u);
  for (const auto& n : scheduled) {
    EXPECT_EQ(n["fire"], "2026-03-02 21:00:00");
    EXPECT_EQ(n["channel"], "channel_id");
  }
  const auto& channels = shell.Engine().Notifications().Channels();
  ASSERT_EQ(channels.size(), 1u) << "registering again replaces";
  EXPECT_EQ(channels[0].name, "Default Channel");
  EXPECT_EQ(channels[0].description, "Generic notification");
  EXPECT_EQ(channels[0].importance, 3);
  EXPECT_EQ(shell.Engine().Notifications().Scheduled()[0].smallIcon, "icon_0");
  EXPECT_EQ(shell.Engine().Notifications().Scheduled()[0].largeIcon, "icon_1");

  // The calendar date and the running time are moved separately: clock puts the date at 09:10,
  // while wait runs the repeat timer to just short of its 600 seconds. The next 0.2 s crosses it,
  // and the new reminder fires twelve hours after 09:10, at 21:10.
  shell.Play("clock +600\nwait 599.9\n");
  EXPECT_EQ(shell.State()["notifications"].size(), 2u);
  shell.Play("wait 0.2\n");
  scheduled = shell.State()["notifications"];
  ASSERT_EQ(scheduled.size(), 3u);
  EXPECT_EQ(scheduled[2]["fire"], "2026-03-02 21:10:00");

  // Coming back to the game removes them all; the repetition goes on.
  shell.Play("focus\nframes 1\n");
  const auto dump = shell.Dump();
  EXPECT_TRUE(dump["shell"]["notifications"].empty());
  EXPECT_NE(dump["log"].dump().find("\"Clear\""), std::string::npos);
  shell.Play("wait 600\n");
  EXPECT_EQ(shell.State()["notifications"].size(), 1u);
}

TEST(NotificationTest, WithOneTitleAndOneTextEveryReminderHasThem) {
  Shell shell;
  shell.Play("frames 1\n");
  Notification& reminders = *Notification::instance();
  reminders.Titles = {"Back to the table"};
  reminders.Subtitles = {"One deal, two minutes."};
  // Drops the reminders made at startup from the original lists, so the loop below sees only those
  // sent with the new title and text.
  shell.Engine().Notifications().CancelAll();
  for (int i = 0; i < 5; ++i)
    reminders.SendNotification();
  for (const auto& n : shell.Engine().Notifications().Scheduled()) {
    EXPECT_EQ(n.title, "Back to the table");
    EXPECT_EQ(n.text, "One deal, two minutes.");
  }
}

platform::LocalNotification Reminder(std::string title, const char* fire) {
  // The tab, like the newline in one of the titles below, must survive being written to the file
  // and read back, and must not be mistaken for a separator.
  return {"channel_id", std::move(title), "text\twith a tab",
          "icon_0",     "icon_1",         *platform::DateTime::Parse(fire)};
}

TEST(LocalNotificationsTest, KeptInTheDataFolderAcrossRunsAndShownByTheDesktopWhenDue) {
  StandIn sender("notify-send");
  const std::string file = (sender.Dir() / "notifications.txt").string();
  {
    // The inner scope ends this object's life before the next one opens the same file, as between
    // two runs.
    platform::LocalNotifications kept(file);
    kept.RegisterChannel({"channel_id", "Default Channel", "Generic notification", 3});
    kept.Send(Reminder("-first\nline", "2026-01-01 21:00:00"));
    kept.Send(Reminder("second", "2026-01-01 21:10:00"));
    kept.Send({"nowhere", "lost", "", "", "", platform::DateTime{}});  // no such channel
  }
  platform::LocalNotifications next(file);
  ASSERT_EQ(next.Scheduled().size(), 2u) << "the next run finds them";
  EXPECT_EQ(next.Scheduled()[0].title, "-first\nline");
  EXPECT_EQ(next.Scheduled()[0].text, "text\twith a tab");

  // 21:05 lies between the two fire times, so just the first reminder is due and the second stays
  // scheduled.
  next.DeliverDue(*platform::DateTime::Parse("2026-01-01 21:05:00"));
  next.WaitForSenders();
  EXPECT_EQ(sender.Args(), "--app-name=Brindle\n--\n-first\nline\ntext\twith a tab\n")
      << "the title after --, whatever it starts with";
  ASSERT_EQ(next.Scheduled().size(), 1u);
  // A fresh object on the same file shows what is stored there, apart from what the first object
  // holds in memory.
  EXPECT_EQ(platform::LocalNotifications(file).Scheduled().size(), 1u) << "and forgotten on disk";
  next.CancelAll();
  EXPECT_TRUE(platform::LocalNotifications(file).Scheduled().empty());
}

TEST(LocalNotificationsTest, WithNoNotificationServiceADueReminderIsLogged) {
  platform::LogCapture log;
  platform::LocalNotifications local("", "brindle-no-such-sender");
  local.RegisterChannel({"channel_id", "Default Channel", "Generic notification", 3});
  local.Send(Reminder("Come back", "2026-01-01 21:00:00"));
  // The time given equals the fire time exactly, which already counts as due.
  local.DeliverDue(*platform::DateTime::Parse("2026-01-01 21:00:00"));
  std::string lines;
  for (const auto& line : log.Lines())
    lines += line.text + "\n";
  EXPECT_NE(lines.find("Reminder: Come back text\twith a tab"), std::string::npos) << lines;
  // A reminder that could only be logged still counts as delivered and leaves the list, so it is
  // not repeated at the next check.
  EXPECT_TRUE(local.Scheduled().empty());
}

}  // namespace
