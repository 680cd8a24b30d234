/*
 * Writes a game to disk while it is played: Open puts down the header, then Line and EndFrame
 * append to the same stream and check it after each write.
 */
#include "app/Recording.h"

#include "app/MatchRecorder.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/Log.h"

bool Recording::Open(const std::string& path, const std::string& match, platform::Vec2 screen,
                     std::string& error) {
  file_.open(path, std::ios::out | std::ios::trunc);
  if (!file_) {
    error = "cannot write the recording '" + path + "'";
    return false;
  }
  path_ = path;
  file_ << match << '\n'
        << "size " << static_cast<int>(screen.x) << 'x' << static_cast<int>(screen.y) << '\n';
  return true;
}

void Recording::Line(const std::string& line) {
  if (!file_.is_open())
    return;
  file_ << line << '\n';
  StopIfFailed();
}

void Recording::EndFrame(double delta) {
  if (!file_.is_open())
    return;
  file_ << StepLine(delta) << '\n';
  // A game that ends without a goodbye still leaves every frame it played.
  file_.flush();
  StopIfFailed();
}

// Closing the file is what makes the failure a one-time event: Line and EndFrame return early once
// it is not open, so the error is logged once and no more is written.
void Recording::StopIfFailed() {
  if (file_)
    return;
  // Read before anything else can set it.
  const int why = errno;
  failed_ = true;
  file_.close();
  platform::Log::Error("cannot write the recording '" + path_ + "' (" + std::strerror(why) +
                       "); recording stopped, so it ends before the game does");
}
