/*
 * Keeps the list of reminders in step with a text file and shows those whose time has come. The
 * constructor fills the list from the file; Send, CancelAll and DeliverDue change it in memory and
 * have Keep rewrite the whole file. A line holds six tab-separated fields, the fire time first,
 * and escaping keeps tabs and line breaks inside a text from being taken for separators.
 * DeliverDue splits the due from the waiting, saves, and then hands each due one to Show, which
 * starts a helper program or falls back to the log.
 */
#include "platform/local/LocalNotifications.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/Log.h"

namespace platform {
namespace {

constexpr char kSeparator = '\t';

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

// Undoes Escaped in one pass from the left, so an escaped backslash is used up before the letter
// after it: \\t in the file comes back as a backslash and a t, not as a tab. A lone backslash at
// the end is kept.
std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return out;
}

// The views point into `line` and last only as long as its text. Empty fields count, so five
// separators give six fields even with no icons set.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t at = line.find(kSeparator); at != std::string_view::npos;
       at = line.find(kSeparator, start)) {
    fields.push_back(line.substr(start, at - start));
    start = at + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

}  // namespace

LocalNotifications::LocalNotifications(std::string path, std::string sender)
    : path_(std::move(path)), sender_(std::move(sender)) {
  Load();
}

void LocalNotifications::Load() {
  if (path_.empty())
    return;
  std::ifstream file(path_);
  std::string line;
  int skipped = 0;
  while (std::getline(file, line)) {
    const std::vector<std::string_view> fields = Fields(line);
    const std::optional<DateTime> fire =
        fields.size() == 6 ? DateTime::Parse(fields[0]) : std::nullopt;
    if (!fire) {
      ++skipped;
      continue;
    }
    scheduled_.push_back({Unescaped(fields[1]), Unescaped(fields[2]), Unescaped(fields[3]),
                          Unescaped(fields[4]), Unescaped(fields[5]), *fire});
  }
  if (skipped > 0)
    Log::Warning("Reminders: " + std::to_string(skipped) + " unreadable lines of " + path_ +
                 " were dropped");
}

void LocalNotifications::Keep() const {
  if (path_.empty())
    return;
  // Written beside and moved over, so a crash mid-write leaves the last whole list.
  const std::string partial = path_ + ".new";
  {
    std::ofstream file(partial, std::ios::out | std::ios::trunc);
    for (const LocalNotification& n : scheduled_) {
      file << n.fireTime.ToString() << kSeparator << Escaped(n.channel) << kSeparator
           << Escaped(n.title) << kSeparator << Escaped(n.text) << kSeparator
           << Escaped(n.smallIcon) << kSeparator << Escaped(n.largeIcon) << '\n';
    }
    // A failed write shows up here, and returning before the rename leaves the previous list in
    // place.
    if (!file.flush()) {
      Log::Warning("Reminders: cannot write " + partial);
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, path_, error);
  if (error)
    Log::Warning("Reminders: cannot replace " + path_ + ": " + error.message());
}

void LocalNotifications::Send(const LocalNotification& notification) {
  const std::size_t before = scheduled_.size();
  RecordingNotifications::Send(notification);
  if (scheduled_.size() != before)
    Keep();
}

void LocalNotifications::CancelAll() {
  RecordingNotifications::CancelAll();
  Keep();
}

void LocalNotifications::DeliverDue(const DateTime& now) {
  // This collects senders started by earlier calls. One that started but then failed is only
  // logged, since its reminder has already left the list.
  helpers_.Reap([](pid_t, int status) {
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      Log::Info("Reminders: the desktop's notification service did not answer");
  });
  const auto due = [&now](const LocalNotification& n) { return n.fireTime <= now; };
  if (std::none_of(scheduled_.begin(), scheduled_.end(), due))
    return;
  std::vector<LocalNotification> shown;
  std::vector<LocalNotification> waiting;
  for (LocalNotification& n : scheduled_)
    (due(n) ? shown : waiting).push_back(std::move(n));
  scheduled_ = std::move(waiting);
  // Saved before anything is shown: a crash in between may cost a reminder its display, but the
  // next start does not show it twice.
  Keep();
  for (const LocalNotification& n : shown)
    Show(n);
}

void LocalNotifications::Show(const LocalNotification& notification) {
  const std::string line = "Reminder: " + notification.title + " " + notification.text;
  if (!senderMissing_) {
    // "--" ends the options: a title that starts with a dash is still a title.
    const Spawned sender =
        SpawnProgram({sender_, "--app-name=Brindle", "--", notification.title, notification.text});
    if (sender.pid >= 0) {
      helpers_.Add(sender.pid);
      Log::Info(line);
      return;
    }
    // From the first failed start on, the reminders of this run go straight to the log.
    senderMissing_ = true;
    Log::Info("Reminders: no desktop notification service (" + sender.error + "); logged instead");
  }
  Log::Info(line);
}

}  // namespace platform
