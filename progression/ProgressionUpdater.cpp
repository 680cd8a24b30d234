#include "progression/ProgressionUpdater.h"

#include "platform/Log.h"

void ProgressionUpdater::setsnowball() {
  platform::Log::Info("Board completed");
}

void ProgressionUpdater::UpdateProgressionData() {
  platform::Log::Info("Progression sent");
}
