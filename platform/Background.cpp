#include "platform/Background.h"

#include <sys/resource.h>
#include <unistd.h>

namespace platform {
namespace {

// A nice value, on Linux the calling thread's own.
constexpr int kBackgroundNice = 10;

}  // namespace

void GiveWayToFrames() {
  // Failing leaves the thread as it was, which only costs the frames some time on a busy machine.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBackgroundNice);
}

}  // namespace platform
