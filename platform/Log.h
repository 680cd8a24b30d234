#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

// The platform's log. Lines go to stderr unless a capture is open; tests and the scenario runner
// open a capture to read what the game said.
namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);
  // A fault the program cannot go on from: written as an error straight to stderr, past any
  // capture (no one reads one after this), and the program stops.
  [[noreturn]] static void Fatal(std::string_view text);
  // Lines below this level are not written to stderr (captures see every line).
  static void SetStderrLevel(LogLevel level);
};

using LogLines = std::deque<LogLine>;

// While alive, collects the lines written, the most recent kKept of them, so a capture held for
// a long run stays the same size; the newest capture also silences stderr unless told to pass
// lines through.
class LogCapture {
 public:
  static constexpr std::size_t kKept = 5000;

  explicit LogCapture(bool passThrough = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const LogLines& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;  // a line equal to `text`
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  LogLines lines_;
  bool passThrough_;
  LogCapture* previous_;
};

}  // namespace platform
