/*
 * Hands each log line to every open capture and then to stderr. Captures form a stack linked
 * through previous_ with g_capture at its newest: the constructor pushes, the destructor puts the
 * previous one back, so captures must close in the reverse order of opening. A single capture
 * without pass-through, at whatever depth, keeps the line off stderr.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

LogCapture* g_capture = nullptr;
LogLevel g_stderrLevel = LogLevel::Info;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  bool toStderr = true;
  for (LogCapture* c = g_capture; c != nullptr; c = c->previous_) {
    if (c->lines_.size() == LogCapture::kKept)
      c->lines_.pop_front();
    c->lines_.push_back({level, std::string(text)});
    toStderr = toStderr && c->passThrough_;
  }
  if (toStderr && level >= g_stderrLevel) {
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
}

// Ignores the stderr level as well as the captures.
void Log::Fatal(std::string_view text) {
  std::fprintf(stderr, "%s%.*s\n", Prefix(LogLevel::Error), static_cast<int>(text.size()),
               text.data());
  std::abort();
}

void Log::SetStderrLevel(LogLevel level) {
  g_stderrLevel = level;
}

LogCapture::LogCapture(bool passThrough) : passThrough_(passThrough), previous_(g_capture) {
  g_capture = this;
}

LogCapture::~LogCapture() {
  g_capture = previous_;
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace platform
