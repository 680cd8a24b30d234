#include "platform/Tweens.h"

// Placeholder until the tween facility lands.
namespace platform {

int Tweens::KillTarget(const void*) { return 0; }
void Tweens::Step() {}

}  // namespace platform
