/*
 * Builds a match's script as one growing string: Begin starts it, Line and StartFrame add to it,
 * Take hands it over.
 */
#include "app/MatchRecorder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "platform/Time.h"

double WholeMicroseconds(double seconds) {
  // A length of 0 becomes one microsecond, as a replay refuses a step of 0; 0.0166667 becomes
  // 0.016667.
  return std::max(std::round(seconds * 1e6), 1.0) / 1e6;
}

std::string StepLine(double delta) {
  char text[40] = "step ";
  // Without a precision, to_chars writes the shortest digits that read back as the same double; 5
  // is the length of "step ".
  const double clamped = std::clamp(delta, 0.0, platform::Time::kMaximumDelta);
  const auto written = std::to_chars(text + 5, text + sizeof text, clamped);
  return std::string(text, written.ptr);
}

void MatchRecorder::Begin(const std::string& match, platform::Vec2 screen) {
  // Assigned, not appended, so whatever an earlier match left is dropped.
  text_ = match + "\nsize " + std::to_string(static_cast<int>(screen.x)) + "x" +
          std::to_string(static_cast<int>(screen.y)) + "\n";
  recording_ = true;
}

void MatchRecorder::Line(const std::string& line) {
  // Lines that come before Begin or after Take are ignored, so callers need not ask first.
  if (!recording_)
    return;
  text_ += line;
  text_ += '\n';
}

void MatchRecorder::StartFrame(double delta) {
  Line(StepLine(delta));
}

std::string MatchRecorder::Take() {
  recording_ = false;
  return std::exchange(text_, {});
}
