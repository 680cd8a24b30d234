#pragma once

#include <vector>

// Haptic feedback. Desktops have no vibration motor, so effects are recorded (tests read them);
// the global switch drops effects while off.
namespace platform {

enum class HapticEffect { Selection, Light, Medium, Heavy, Success, Warning, Failure };

class Haptics {
 public:
  bool enabled = true;
  void Play(HapticEffect effect);
  const std::vector<HapticEffect>& Played() const { return played_; }

 private:
  std::vector<HapticEffect> played_;
};

}  // namespace platform
