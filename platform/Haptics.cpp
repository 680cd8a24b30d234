/*
 * Appends effects to the record in order, unless switched off.
 */
#include "platform/Haptics.h"

namespace platform {

void Haptics::Play(HapticEffect effect) {
  if (enabled)
    played_.push_back(effect);
}

}  // namespace platform
