#pragma once

#include "platform/Component.h"

// The player's progression kept on the tournament platform. The end of a match tells it that a
// board was completed and asks it to send what changed; until the progression data itself is
// kept, both only say so in the log.
class ProgressionUpdater : public platform::Component,
                           public platform::OnePerScene<ProgressionUpdater> {
 public:
  void setsnowball();
  void UpdateProgressionData();
};
